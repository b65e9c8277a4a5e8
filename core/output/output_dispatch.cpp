#include "core/output/output_dispatch.h"

#include "core/records/output_kind.h"

namespace core {

void RunOutputOfChoice(App& app, const FamilyOutputs& outputs)
{
    using namespace records::OutputKind;
    OutputProcedure run = nullptr;
    switch (app.OutputChoice) {
    case Printer: run = outputs.printer; break;
    case Html: run = outputs.html; break;
    case TextFile: run = outputs.textFile; break;
    case PrinterAP: run = outputs.printerAP; break;
    case TextFileAP: run = outputs.textFileAP; break;
    case CommaDelimited: run = outputs.commaDelimited; break;
    default: break;
    }
    if (run) run(app);
}

}  // namespace core
