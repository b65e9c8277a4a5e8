// The windows that move records from one list to another: the lists side by side, the buttons
// that move records between them, every control at a place of its own, so that nothing moves
// when a list or a button is hidden.
#pragma once

#include "ui/window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

inline void expectListsSideBySide(const ui::WindowModel& m, ui::Id from, ui::Id to,
                                  const std::vector<std::string>& between)
{
    for (const ui::ControlState& c : m.controls) EXPECT_TRUE(c.place.has_value()) << "no place for #" << c.id;
    if (!m.find(from)->place || !m.find(to)->place) return;
    const ui::Rect left = *m.find(from)->place, right = *m.find(to)->place;
    EXPECT_EQ(left.y, right.y) << "the lists stand side by side";
    EXPECT_LT(left.x + left.width, right.x);
    for (const std::string& text : between) {
        SCOPED_TRACE(text);
        const std::vector<const ui::ControlState*> found = m.matches(text);
        ASSERT_EQ(found.size(), 1u);
        if (!found.front()->place) continue;
        const ui::Rect b = *found.front()->place;
        EXPECT_GE(b.x, left.x + left.width) << "right of the list it moves from";
        EXPECT_LE(b.x + b.width, right.x) << "left of the list it moves to";
        EXPECT_GE(b.y, left.y);
        EXPECT_LE(b.y + b.height, left.y + left.height);
    }
}

}  // namespace testing_support
