/*
 * Passes codes through two shared App fields; each Handshake keeps its own request and response,
 * so nested calls can overwrite the fields.
 */
#include "core/browse/handshake.h"

namespace core {

Handshake::Handshake(App& a) : app(a), request(a.RequestCode)
{
    app.RequestCode = 0;
    app.ResponseCode = 0;
}

Handshake::~Handshake() { app.ResponseCode = response; }

long CallProcedure(App& app, long request, const std::function<void(App&)>& procedure)
{
    app.RequestCode = request;
    app.ResponseCode = 0;
    procedure(app);
    return app.ResponseCode;
}

}  // namespace core
