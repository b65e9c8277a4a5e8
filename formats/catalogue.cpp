/*
 * Runs catalogue text through parsing, planning, table making, drawing and validation in that
 * order, gathering the messages of each stage in one list. Errors in the text end the build, while
 * a plan or drawing that fails costs only its own format. Writing is separate from building: both
 * kinds of file go through WriteFormats, which fills a temporary file and renames it over the
 * target as the last step.
 */
#include "formats/catalogue.h"

#include "formats/bracket_plan.h"
#include "formats/bracket_sheet.h"
#include "formats/catalogue_source.h"
#include "core/formats/validate_format.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace formats {

namespace {

void Append(std::vector<std::string>& to, const std::vector<std::string>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

int WriteFormats(kf::Session& session, const kf::FileDecl& decl, const std::vector<records::FormatLayout>& formats,
                 const std::filesystem::path& file)
{
    // Built under a name of its own beside the target, so two builds at once or a build's
    // leftover never meet.
    int osError = 0;
    const std::filesystem::path temp = kf::uniqueFileBeside(file, "building", osError);
    if (temp.empty()) return session.failFileSystem(osError, std::strerror(osError));
    int e = kf::Ok;
    kf::Error failure;
    {
        kf::KeyedFile<records::FormatLayout> out(session, decl);
        out.setName(temp);
        e = out.create();
        if (e == kf::Ok) e = out.open(kf::ReadWrite | kf::DenyAll);
        if (e == kf::Ok) e = out.stream();
        // Records are added in vector order, and the first failing step skips those after it
        // because each one tests e.
        for (std::size_t i = 0; e == kf::Ok && i < formats.size(); ++i) {
            out.rec = formats[i];
            e = out.add();
        }
        if (e == kf::Ok) e = out.flush();
        failure = session.error();
        // Closing happens even after a failure, but its result counts only when all before it went
        // well, so the first error is kept.
        if (int closed = out.close(); e == kf::Ok && closed != kf::Ok) {
            e = closed;
            failure = session.error();
        }
    }  // the file is closed for good before it is renamed or removed
    if (e == kf::Ok) {
        e = session.rename(temp, file);
        failure = session.error();
    }
    if (e != kf::Ok) {
        if (kf::Session::exists(temp)) static_cast<void>(session.remove(temp));  // the next build replaces it
        // Put back from the copy, since the remove above works on the same session and may leave
        // its own outcome there.
        session.fail(failure);  // the first failure is what the caller reports
    }
    return e;
}

}  // namespace

BuiltCatalogue BuildCatalogue(std::string_view text, std::string_view sourceName)
{
    BuiltCatalogue built;
    ParsedCatalogue parsed = ParseCatalogue(text, sourceName);
    Append(built.errors, parsed.errors);
    // Planning starts only from text read without errors, so no message stems from a half-read
    // format.
    if (!parsed.errors.empty()) return built;
    for (const FormatSource& source : parsed.formats) {
        PlanResult planned = PlanBracket(source);
        Append(built.errors, planned.errors);
        if (!planned.errors.empty()) continue;
        records::FormatLayout format = FormatTablesOf(planned.plan);
        std::vector<std::string> drawing = DrawBracketSheet(planned.plan, format);
        Append(built.errors, drawing);
        if (!drawing.empty()) continue;
        // A format with faults still joins the list, so callers must go by errors, not by whether
        // formats is filled.
        for (const std::string& fault : core::ValidateFormat(format))
            built.errors.push_back("\"" + source.name + "\": " + fault);
        built.formats.push_back(std::move(format));
    }
    // Text with only blank lines or comments gets here without an error, so it is given one.
    if (built.formats.empty() && built.errors.empty())
        built.errors.push_back(std::string(sourceName) + ": the catalogue describes no format");
    return built;
}

BuiltCatalogue BuildCatalogueFile(const std::filesystem::path& source)
{
    // Binary mode passes line ends through unchanged; the parser treats a carriage return as a
    // separator.
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        BuiltCatalogue failed;
        failed.errors.push_back(source.string() + ": cannot be read");
        return failed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return BuildCatalogue(text.str(), source.filename().string());
}

int WriteCatalogue(kf::Session& session, const std::vector<records::FormatLayout>& formats,
                   const std::filesystem::path& file)
{
    return WriteFormats(session, records::FormatsFile, formats, file);
}

int WriteCustomFormat(kf::Session& session, const records::FormatLayout& format, const std::filesystem::path& file)
{
    return WriteFormats(session, records::CustomFormatFile, {format}, file);
}

}  // namespace formats
