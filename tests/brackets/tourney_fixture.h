// A tournament folder with the delivered format catalogue and weight classes on chosen formats.
#pragma once

#include "app_fixture.h"
#include "formats/catalogue.h"
#include "tourney/app/open_data_file.h"
#include "tourney/weights/format_copy.h"

namespace testing_support {

// Each test starts with tournament 1, an open one, and a format catalogue built afresh from its
// source; it then calls addWeights() before building anything.
class TourneyTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
        ASSERT_TRUE(catalogue.errors.empty());
        ASSERT_EQ(formats::WriteCatalogue(app.session, catalogue.formats, app.Formats.name()), kf::Ok);
        app.Misc.rec.TOURNEYNUM = 1;
        app.Misc.rec.OPENTRNY = 1;
        tourney::SetTourneyFileNames(app, 1);
    }

    // Turns a format's index in the catalogue into its record position, which starts at 2: index 0
    // gives 2, index 5 gives 7. An unknown name fails the test but still returns a valid position,
    // that of the first format.
    long positionOf(std::string_view format) const
    {
        for (std::size_t i = 0; i < catalogue.formats.size(); ++i)
            if (catalogue.formats[i].NAME == format) return long(i) + 2;
        ADD_FAILURE() << "no format " << format;
        return 2;
    }

    // The weight classes of the tournament, in list order, each with its format.
    void addWeights(const std::vector<std::pair<std::string, std::string>>& classes)
    {
        tourney::FileUse weights(app, app.Weights);
        short number = 0;
        for (const auto& [cls, format] : classes) {
            app.Weights.clearBuffer();
            app.Weights.rec.NUMBER = ++number;
            app.Weights.rec.CLASS = cls;
            app.Weights.rec.FORMATPTR = positionOf(format);
            // Works on the record in the buffer, so it comes after FORMATPTR is set and before
            // add() stores the result.
            ASSERT_TRUE(tourney::ApplyFormatToWeight(app));
            ASSERT_EQ(app.Weights.add(), kf::Ok);
        }
    }

    formats::BuiltCatalogue catalogue;
};

}  // namespace testing_support
