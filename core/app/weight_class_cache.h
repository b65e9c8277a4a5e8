// The weight classes one action has read, each decoded once. A team's slots and a run of bouts
// change class from record to record, and a Weights record with its format tables is costly to
// read again and again. The classes are kept only while an action holds CachedWeightClasses
// (core/lookups/shared_lookups.h) and are dropped when it ends, when this program writes the
// Weights file or rolls a write back, and when the file is another one, so what other stations
// write is seen at the next action.
#pragma once

#include "core/records/weights_layout.h"

#include <filesystem>
#include <map>
#include <string>

namespace core {

struct WeightClassCache {
    int holders = 0;
    std::filesystem::path file;            // the Weights file the classes were read from
    unsigned long long fileChanges = 0;    // its change count when they were read
    std::map<std::string, records::Weights> classes;  // by the class name in upper case
};

}  // namespace core
