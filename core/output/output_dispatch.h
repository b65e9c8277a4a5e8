// The dispatcher of a list family: the output procedure of the "Output To" choice.
//
//   void ResultsByWeightOutput(App& app)
//   {
//       RunOutputOfChoice(app, {ResultsByWeightToPrinter, ResultsByWeightToHtml, ResultsByWeightTextOutput,
//                               ResultsByWeightApPrintOutput, ResultsByWeightApTextOutput, ResultsByWeightToCsv});
//   }
#pragma once

#include "core/app/app.h"

namespace core {

using OutputProcedure = void (*)(App&);

// One output procedure per records::OutputKind, in value order.
struct FamilyOutputs {
    OutputProcedure printer = nullptr;         // 1
    OutputProcedure html = nullptr;            // 2
    OutputProcedure textFile = nullptr;        // 3
    OutputProcedure printerAP = nullptr;       // 4
    OutputProcedure textFileAP = nullptr;      // 5
    OutputProcedure commaDelimited = nullptr;  // 6
};

// Runs the procedure of app.OutputChoice; any other value runs nothing.
void RunOutputOfChoice(App& app, const FamilyOutputs& outputs);

}  // namespace core
