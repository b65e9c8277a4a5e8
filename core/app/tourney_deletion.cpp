/*
 * Records a tournament's deletion as a marker file and completes deletions that were cut short.
 * The number is carried by the marker's name alone, so FinishMarkedDeletions reads no contents. It
 * first collects the marks, then compares them with the numbers in Misc, and drops a mark only
 * when nothing is left to do for it.
 */
#include "core/app/tourney_deletion.h"

#include "core/app/tourney_numbers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <regex>

namespace core {

std::filesystem::path DeletionMarkOf(const App& app, short number)
{
    char name[32];
    std::snprintf(name, sizeof name, "tourney%03d.deleting", int(number));
    return app.dataFolder() / name;
}

int MarkDeletion(const App& app, short number)
{
    const int fd = ::open(DeletionMarkOf(app, number).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    if (::close(fd) != 0) return errno;
    // The mark is an empty file, so what must reach the disk is its name in the folder.
    return kf::syncFolder(app.dataFolder());
}

int UnmarkDeletion(const App& app, short number)
{
    // A mark that is already gone counts as removed.
    if (::unlink(DeletionMarkOf(app, number).c_str()) != 0 && errno != ENOENT) return errno;
    return kf::syncFolder(app.dataFolder());
}

void FinishMarkedDeletions(App& app)
{
    // The whole name must match: "tourney005.deleting" yields 5.
    static const std::regex mark(R"(tourney([0-9]{3})\.deleting)");
    std::vector<short> marked;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(app.dataFolder(), ec)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, mark)) marked.push_back(short(std::stoi(m[1].str())));
    }
    if (marked.empty()) return;
    const std::optional<std::set<short>> listed = MiscTourneyNumbers(app);
    if (!listed) {
        app.session.ok();  // Misc unreadable now: the marks wait for the next start
        return;
    }
    for (short number : marked) {
        // Stays true for a number Misc still lists, so that only its mark is removed.
        bool gone = true;
        if (!listed->contains(number))
            for (const char* kind : {"rtl", "wrs", "wt", "tm", "xr"}) {
                const std::filesystem::path file = TourneyFilePath(app, kind, number);
                if (kf::Session::exists(file) && app.session.remove(file) != kf::Ok) gone = false;
            }
        // The removals durable before the mark goes, so a cut between leaves the mark to finish them.
        if (gone && kf::syncFolder(app.dataFolder()) == 0) static_cast<void>(UnmarkDeletion(app, number));
    }
    app.session.ok();
}

}  // namespace core
