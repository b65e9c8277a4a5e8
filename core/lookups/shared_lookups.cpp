/*
 * Answers questions about the weight class, match or wrestler now in the record buffers, and paces
 * a list's scroll thumb. Two of the lookups share a cache in App that works only while a
 * CachedWeightClasses object lives: one part keeps whole Weights records, the other a yes or no
 * per class and session. Both compare change counts and file names before trusting what they hold.
 */
#include "core/lookups/shared_lookups.h"

#include "core/app/open_data_file.h"

namespace core {

bool IsRoundRobinWeight(const records::Weights& weight)
{
    // Offset 3 is the fourth character, and the length test comes first because substr throws when
    // its start lies past the end of the name.
    const std::string_view name = weight.FORMATNAME.view();
    return name.size() >= 8 && kf::upper(name.substr(3, 5)) == "ROUND";
}

kf::Byte FormatBracketSize(const App& app)
{
    return FormatBracketSize(app.Weights.rec);
}

kf::Byte FormatBracketSize(const records::Weights& weight)
{
    const kf::Byte size = weight.SIZE;
    // Tested before the sizes, so a 12-entry round robin stays at 12 while a 12-entry elimination
    // format becomes 16.
    if (records::IsRoundRobinFormat(weight.FORMATNAME.view())) return size;
    switch (size) {
    case 12: return 16;
    case 24: return 32;
    case 48: return 64;
    default: return size;
    }
}

namespace {

// The action's cache of classes, emptied first when the Weights file is no longer the one it
// was read from; nullptr when no action holds it.
WeightClassCache* CurrentWeightClasses(App& app)
{
    WeightClassCache& cache = app.weightClasses;
    if (cache.holders == 0) return nullptr;
    // The name is compared as well as the count, since a different file could show the same count.
    if (cache.fileChanges != app.Weights.changeCount() || cache.file != app.Weights.name()) {
        cache.classes.clear();
        cache.sessionByePoints.clear();  // counted over the sessions the classes declared
        cache.fileChanges = app.Weights.changeCount();
        cache.file = app.Weights.name();
    }
    return &cache;
}

}  // namespace

bool SessionGivesByePoints(App& app, int session, const std::function<bool()>& count)
{
    // With a blank class or no holder nothing is remembered, and count() runs on every call.
    WeightClassCache* cache = app.Results.rec.WTCLASS.blank() ? nullptr : CurrentWeightClasses(app);
    if (!cache) return count();
    // The answer also depends on the slots, so a change to xRef drops the session answers but
    // leaves the cached class records in place.
    if (cache->slotsChanges != app.xRef.changeCount() || cache->slotsFile != app.xRef.name()) {
        cache->sessionByePoints.clear();
        cache->slotsChanges = app.xRef.changeCount();
        cache->slotsFile = app.xRef.name();
    }
    // Upper case without trailing blanks, so that spellings differing only in these share one
    // entry.
    const auto key = std::pair(kf::upper(kf::clip(app.Results.rec.WTCLASS.view())), session);
    if (const auto known = cache->sessionByePoints.find(key); known != cache->sessionByePoints.end())
        return known->second;
    const bool gives = count();
    cache->sessionByePoints.emplace(key, gives);
    return gives;
}

CachedWeightClasses::CachedWeightClasses(App& app) : app_(app)
{
    ++app_.weightClasses.holders;
}

CachedWeightClasses::~CachedWeightClasses()
{
    if (--app_.weightClasses.holders == 0) {
        app_.weightClasses.classes.clear();
        app_.weightClasses.sessionByePoints.clear();
    }
}

bool LoadResultWeight(App& app)
{
    // When the class is already current its buffer is left untouched, without consulting the cache
    // or the file.
    if (app.Weights.rec.CLASS == app.Results.rec.WTCLASS) return true;
    WeightClassCache* cache = app.Results.rec.WTCLASS.blank() ? nullptr : CurrentWeightClasses(app);
    const std::string cls = cache ? kf::upper(kf::clip(app.Results.rec.WTCLASS.view())) : std::string();
    if (cache)
        if (const auto known = cache->classes.find(cls); known != cache->classes.end()) {
            app.Weights.rec = known->second;
            return true;
        }
    FileUse weights(app, app.Weights, FileUse::Directly);
    // A failed read must not leave the buffer naming one class over another's format tables.
    const auto kept = app.Weights.rec;
    app.Weights.rec.CLASS = app.Results.rec.WTCLASS.view();
    if (app.Weights.get(records::WT_WEIGHTKEY) == kf::Ok) {
        // Only a successful read is stored, so a class that failed is tried again on the next
        // call.
        if (cache) cache->classes.insert_or_assign(cls, app.Weights.rec);
        return true;
    }
    app.Weights.rec = kept;
    return false;
}

std::string WrestlerPlaceText(App& app, long wrestler)
{
    FileUse slots(app, app.xRef, FileUse::Directly);
    app.xRef.clearBuffer();
    app.xRef.rec.WRSNUM = wrestler;
    // Starts the walk at this wrestler's slots. It ends without a text at the first slot of
    // another wrestler, at any failed read or at the end of the file, and otherwise stops at the
    // first match numbered 250 or higher.
    if (app.xRef.setFrom(records::X_XWRS) != kf::Ok) return {};
    for (;;) {
        if (app.xRef.next() != kf::Ok) return {};
        if (app.xRef.rec.WRSNUM != wrestler) return {};
        if (app.xRef.rec.MCH >= 250) break;
    }
    const bool top = app.xRef.rec.TOPBOTTOM == 1;
    switch (app.xRef.rec.MCH) {
    case 251: return top ? "1st Place" : "2nd Place";
    case 252: return top ? "3rd Place" : "4th Place";
    case 253: return app.Misc.rec.SKIP5TH == 0 ? (top ? "5th Place" : "6th Place") : "";
    case 254: return app.Misc.rec.SKIP7TH == 0 ? (top ? "7th Place" : "8th Place") : "";
    default: return {};
    }
}

void TeamScoringDisabledNotice(App& app)
{
    app.rt.message("N O T I C E", "Team Scoring Disabled!", ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

ThumbSteps SetupThumbSteps(double low, double high)
{
    // 100 values have 99 gaps between them: from 0 to 198 the step is 2.
    return ThumbSteps{low, high, (high - low) / 99, 0};
}

double NextThumbStep(ThumbSteps& steps)
{
    const int n = ++steps.taken;
    if (n == 1) return steps.low;
    // The last value is given as high itself, because low plus 99 rounded steps could miss it
    // slightly.
    if (n == 100) return steps.high;
    return steps.low + steps.step * (n - 1);
}

}  // namespace core
