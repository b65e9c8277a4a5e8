// The main frame: the program's only top-level window. Its menu is the way into every other
// procedure; its menus follow the open tournament's status, its title the tournament's name,
// and its status bar shows the highlighted item's tip, the date and the time.
#pragma once

#include "shell/shell.h"
#include "core/app/app.h"
#include "ui/window.h"

namespace krv7 {

inline constexpr const char* FrameCaption = "Korvath [Untitled]";

// Shows the splash, runs the frame until it closes (Exit or the close box), then shows the
// update notice. Returns with ResponseCode 2. The OnLine items open their pages through shell.
void MainFrame(core::App& app, shell::Shell& shell);

// When MIS:NAME is not the name last put into the title, the caption becomes
// "Korvath [name]" and ShownTourneyName that name.
void TitleCheck(core::App& app, ui::Window& frame);

}  // namespace krv7
