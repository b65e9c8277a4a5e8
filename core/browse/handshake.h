// The request and response handshake every procedure (list, form, report, process) runs:
//
//   void BrowseTeams(App& app)
//   {
//       Handshake call(app);            // takes RequestCode, zeroes both codes, response 2
//       FileUse team(app, app.Team);     // declared after it: released before the response is set
//       ...
//       call.response = RequestCompleted;
//   }                                    // ResponseCode := call.response, on every road out
//
// A caller passes a request with CallProcedure and reads the response it returns.
#pragma once

#include "core/app/app.h"

#include <functional>

namespace core {

class Handshake {
public:
    explicit Handshake(App& app);
    ~Handshake();
    Handshake(const Handshake&) = delete;
    Handshake& operator=(const Handshake&) = delete;

    App& app;
    const long request;                // what the caller asked: InsertRecord .. SelectRecord, or 0
    long response = RequestCancelled;  // becomes ResponseCode when the procedure ends
};

// Runs procedure with RequestCode set to request; returns the ResponseCode it left.
long CallProcedure(App& app, long request, const std::function<void(App&)>& procedure);

}  // namespace core
