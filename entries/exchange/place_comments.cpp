/*
 * Turns a winner's place and the tourney identifier into comment text, padded to a fixed width for
 * one kind of pair and unpadded for the other.
 */
#include "entries/exchange/place_comments.h"

#include "keyedfile/fields.h"

#include <array>

namespace entries {
namespace {

constexpr std::array<std::string_view, 8> PlaceTexts{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

}  // namespace

std::string_view PlaceText(int place)
{
    // A place outside 1 to 8 gives an empty text; PairPlaceComment then starts with five blanks
    // and CsvPlaceComment with one.
    return place >= 1 && place <= int(PlaceTexts.size()) ? PlaceTexts[std::size_t(place - 1)] : std::string_view();
}

std::string PairPlaceComment(int place, std::string_view identifier)
{
    std::string text(PlaceText(place));
    text.resize(4, ' ');
    return text + " " + std::string(kf::clip(identifier));
}

std::string CsvPlaceComment(int place, std::string_view identifier)
{
    return std::string(PlaceText(place)) + " " + std::string(kf::clip(identifier));
}

}  // namespace entries
