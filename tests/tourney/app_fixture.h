// An App on a fresh temporary program folder, run by the scripted UI.
#pragma once

#include "temp_folder.h"
#include "tourney/app/app.h"
#include "ui/scripted_runtime.h"

namespace testing_support {

class AppTest : public InTempFolder {
protected:
    AppTest()
    {
        tourney::InitGlobalData(app);
        app.ProgramFolder = temp.path();
        std::filesystem::create_directories(app.dataFolder());
        tourney::SetSharedFileNames(app);
        app.DataVersion = 33;
    }

    ui::ScriptedRuntime ui;
    tourney::App app{ui};
};

}  // namespace testing_support
