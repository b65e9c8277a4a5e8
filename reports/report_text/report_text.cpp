/*
 * Formats the text and numbers of report columns without keeping any state.
 */
#include "reports/report_text/report_text.h"

#include "text/utf8.h"
#include "ui/picture.h"

#include <cmath>

namespace reports {

std::string Padded(std::string_view text, std::size_t width)
{
    std::string out(text::prefix(text, width));
    // The cut above leaves at most `width` characters, so the unsigned subtraction cannot wrap
    // below zero.
    out.append(width - text::length(out), ' ');
    return out;
}

std::string PictureText(const char* picture, double value) { return ui::Picture::parse(picture).format(ui::Value(value)); }

double RoundedToCents(double points) { return std::round(points * 100.0) / 100.0; }

}  // namespace reports
