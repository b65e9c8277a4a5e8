// A small record and file declaration with every kind of field and key, for the layer's tests.
#pragma once

#include "keyedfile/keyedfile.h"
#include "temp_folder.h"

namespace testing_support {

struct Item {
    kf::Str<10> CODE;
    kf::Str<20> NAME;
    kf::Short GROUPNUM = 0;
    kf::Decimal<7, 4> PCT;
    kf::Byte FLAG = 0;
    kf::Array<kf::Short, 3, 2> GRID;
    kf::Array<kf::Str<5>, 2> TAGS;
    kf::Array<kf::Decimal<7, 2>, 2> AMOUNTS;
    kf::Long BIG = 0;
    kf::Memo<1000> NOTES;

    // Passes each member to the visitor under the name that the key declarations below use to
    // refer to it. A member added to the struct but not here would still count in the comparison,
    // though the visitor would never see it.
    template <class V>
    void fields(V& v)
    {
        v("CODE", CODE);
        v("NAME", NAME);
        v.group("SCORING");
        v("GROUPNUM", GROUPNUM);
        v("PCT", PCT);
        v("FLAG", FLAG);
        v.endGroup();
        v("GRID", GRID);
        v("TAGS", TAGS);
        v("AMOUNTS", AMOUNTS);
        v("BIG", BIG);
        v("NOTES", NOTES);
    }
    friend bool operator==(const Item&, const Item&) = default;
};

inline const kf::KeyDecl ITM_CODEKEY{"ITM:CODEKEY", {{"CODE"}}, kf::Unique | kf::Optional | kf::NoCase};
inline const kf::KeyDecl ITM_NAMEKEY{"ITM:NAMEKEY", {{"NAME"}}, kf::Dup | kf::Optional | kf::NoCase};
// Lower groups come first and, within a group, higher percentages: (1, 0.25), then (2, 0.75), then
// (2, 0.5).
inline const kf::KeyDecl ITM_GROUPKEY{"ITM:GROUPKEY", {{"GROUPNUM"}, {"PCT", kf::Desc}}, kf::Dup | kf::Optional};
inline const kf::KeyDecl ITM_FLAGKEY{"ITM:FLAGKEY", {{"FLAG"}}, kf::Dup | kf::Optional};
// Without Optional, a record whose PCT is zero stays in this key, and the descending order puts it
// last.
inline const kf::KeyDecl ITM_PCTKEY{"ITM:PCTKEY", {{"PCT", kf::Desc}}, kf::Dup};
inline const kf::FileDecl ItemFile{"Items", "ITM", {&ITM_CODEKEY, &ITM_NAMEKEY, &ITM_GROUPKEY, &ITM_FLAGKEY, &ITM_PCTKEY}};

using ItemFileT = kf::KeyedFile<Item>;

// GRID, TAGS, AMOUNTS, BIG and NOTES keep their defaults; a test that needs them sets them
// afterwards.
inline Item makeItem(std::string code, std::string name, short group = 0, double pct = 0, kf::Byte flag = 0)
{
    Item i;
    i.CODE = code;
    i.NAME = name;
    i.GROUPNUM = group;
    i.PCT.set(pct);
    i.FLAG = flag;
    return i;
}

// A fresh Items file in a temporary folder, created and opened.
class ItemFileTest : public InTempFolder {
protected:
    void SetUp() override
    {
        file.setName(temp / "items.TPS");
        ASSERT_EQ(file.create(), kf::Ok) << session.error().text;
        ASSERT_EQ(file.open(), kf::Ok) << session.error().text;
    }

    // Replaces the whole record buffer, so nothing from an earlier read leaks in. The returned
    // position can be given to getAt later.
    kf::FileBase::Position add(const Item& item)
    {
        file.rec = item;
        EXPECT_EQ(file.add(), kf::Ok) << session.error().text;
        return file.position();
    }

    // The values of one field, walking a key from the start.
    std::vector<std::string> walkCodes(const kf::KeyDecl& key, bool backward = false)
    {
        std::vector<std::string> codes;
        EXPECT_EQ(file.set(key), kf::Ok);
        while ((backward ? file.previous() : file.next()) == kf::Ok) codes.push_back(file.rec.CODE.str());
        // The loop stops on any code but Ok, so this tells the end of the key from a failed read.
        EXPECT_EQ(session.errorCode(), kf::NoRecord);
        return codes;
    }

    kf::Session session;
    // Declared after the session it refers to, so it is destroyed first.
    ItemFileT file{session, ItemFile};
};

}  // namespace testing_support
