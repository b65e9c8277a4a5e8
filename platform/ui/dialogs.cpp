/*
 * Turns the compact "|" strings of dialogs and menus into lines, filter pairs and menu items, and
 * names the message-box buttons. Filters and menus both go through split, then give each part its
 * meaning.
 */
#include "ui/dialogs.h"

namespace ui {

std::string buttonName(Button b)
{
    switch (b) {
    case Ok: return "OK";
    case Yes: return "Yes";
    case No: return "No";
    case Abort: return "Abort";
    case Retry: return "Retry";
    case Ignore: return "Ignore";
    case Cancel: return "Cancel";
    // Reached by NoButton and by or-ed sets of several buttons.
    default: return "none";
    }
}

std::string messageLines(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == '|') c = '\n';
    return out;
}

namespace {
// Keeps empty parts, and gives one empty part for empty text, which is why both callers test for
// that first.
std::vector<std::string> split(const std::string& s, char by)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == by) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}
}  // namespace

std::vector<FilterPair> filterPairs(const std::string& filter)
{
    std::vector<FilterPair> pairs;
    if (filter.empty()) return pairs;
    std::vector<std::string> parts = split(filter, '|');
    // A last description without a pattern is dropped: "Text|*.txt|All" gives one pair.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterPair p;
        p.description = parts[i];
        for (std::string& m : split(parts[i + 1], ';'))
            if (!m.empty()) p.masks.push_back(m);
        pairs.push_back(p);
    }
    return pairs;
}

std::vector<PopupItem> popupItems(const std::string& menuText)
{
    std::vector<PopupItem> items;
    if (menuText.empty()) return items;
    for (std::string part : split(menuText, '|')) {
        PopupItem it;
        // Tested before the prefixes, since the loop below would strip the "-" and leave an item
        // with no text.
        if (part == "-") {
            it.separator = true;
            items.push_back(it);
            continue;
        }
        // Prefixes may be combined in any order: "~+Copy" becomes a greyed, checked "Copy".
        for (bool more = true; more && !part.empty();) {
            switch (part.front()) {
            case '~': it.greyed = true; part.erase(0, 1); break;
            case '+': it.checked = true; part.erase(0, 1); break;
            case '-': part.erase(0, 1); break;
            default: more = false; break;
            }
        }
        it.text = part;
        items.push_back(it);
    }
    return items;
}

}  // namespace ui
