// Builds the bracket-format catalogue from its readable source and writes it:
//
//     make_catalogue catalogue.txt formats.tps
//     make_catalogue catalogue.txt --custom "16:Dbl Elim 6 Places" sample.CUS
//     make_catalogue catalogue.txt --show "16:Dbl Elim 6 Places"      (the sheet laid out as text)
//
// Every format is checked with ValidateFormat; any fault fails the build with its message.
#include "formats/catalogue.h"
#include "formats/sheet_preview.h"

#include <cstdio>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: make_catalogue SOURCE OUTPUT.tps\n"
                         "       make_catalogue SOURCE --custom \"NN:Name\" OUTPUT.CUS\n"
                         "       make_catalogue SOURCE --show \"NN:Name\"\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool custom = argc == 5 && std::string(argv[2]) == "--custom";
    const bool show = argc == 4 && std::string(argv[2]) == "--show";
    if (argc != 3 && !custom && !show) return Usage();

    formats::BuiltCatalogue built = formats::BuildCatalogueFile(argv[1]);
    for (const std::string& error : built.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!built.errors.empty()) return 1;

    const records::FormatLayout* chosen = nullptr;
    if (custom || show) {
        for (const records::FormatLayout& f : built.formats)
            if (kf::equalsNoCase(f.NAME.view(), argv[3])) chosen = &f;
        if (!chosen) {
            std::fprintf(stderr, "%s: no format named \"%s\"\n", argv[1], argv[3]);
            return 1;
        }
    }
    if (show) {
        std::fputs(formats::SheetPreview(*chosen).c_str(), stdout);
        return 0;
    }
    kf::Session session;
    int e = kf::Ok;
    if (custom) {
        e = formats::WriteCustomFormat(session, *chosen, argv[4]);
    } else {
        e = formats::WriteCatalogue(session, built.formats, argv[2]);
    }
    if (e != kf::Ok) {
        std::fprintf(stderr, "%s: %s\n", argv[custom ? 4 : 2], session.error().text.c_str());
        return 1;
    }
    return 0;
}
