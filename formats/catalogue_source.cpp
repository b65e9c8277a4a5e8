/*
 * Reads the catalogue text line by line into a list of format descriptions and a list of messages
 * that carry source name and line number. Each line is split into tokens, and its first word picks
 * the method that checks the rest and changes the format begun last. A format line must therefore
 * come before the others, and place bouts must follow the places session they belong to. A bad
 * line adds a message and reading goes on, so one pass reports the mistakes of many lines.
 */
#include "formats/catalogue_source.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace formats {

namespace {

// The quoted flag keeps a name such as "lines" or "12" from passing as a keyword or a number.
struct Token {
    std::string text;
    bool quoted = false;
};

// Words and quoted names; "#" starts a comment, ":" and "," only separate.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r' || c == ':' || c == ',') {
            ++i;
            continue;
        }
        if (c == '"') {
            // Everything up to the next quote belongs to the name, so "NN:Name" stays one token
            // despite its colon, and a # inside is no comment. There is no escape for a quote
            // within a name.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a name in quotes is not closed";
                return std::nullopt;
            }
            tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
            continue;
        }
        // The character at i is no separator, quote or #, so the word has at least one character
        // and the outer loop moves on.
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != ':' &&
               line[end] != ',' && line[end] != '#' && line[end] != '"')
            ++end;
        tokens.push_back({std::string(line.substr(i, end - i)), false});
        i = end;
    }
    return tokens;
}

// The whole token must be a number: 12x is refused, as is a value too large for int, but a minus
// sign is accepted.
std::optional<int> Number(const Token& t)
{
    int value = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
    if (t.quoted || ec != std::errc{} || end != t.text.data() + t.text.size()) return std::nullopt;
    return value;
}

std::optional<int> OrdinalPlace(const std::string& word)
{
    static constexpr std::string_view ordinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
    for (int i = 0; i < 8; ++i)
        if (word == ordinals[i]) return i + 1;
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(std::string_view sourceName) : sourceName_(sourceName) {}

    // Blank and comment lines yield no tokens and are passed over, though they still count in the
    // line numbers.
    void line(int number, std::string_view text)
    {
        lineNumber_ = number;
        std::string error;
        auto tokens = Tokenize(text, error);
        if (!tokens) return fail(error);
        t_ = std::move(*tokens);
        if (t_.empty()) return;
        // A quoted first token becomes an empty head, which matches no keyword and ends at the
        // last message below.
        const std::string head = t_[0].quoted ? std::string() : t_[0].text;
        if (head == "format") return startFormat();
        if (!current()) return fail("expected a line 'format \"NN:Name\"' first");
        if (head == "lines") return bracketLines();
        if (head == "like") return like();
        if (head == "forced") return forcedByes();
        if (head == "session") return session();
        if (head == "round") return roundRobin();
        if (OrdinalPlace(head)) return placeBout();
        fail("'" + t_[0].text + "' does not start a line of the catalogue");
    }

    ParsedCatalogue finish()
    {
        return {std::move(formats_), std::move(errors_)};
    }

private:
    // The pointer is good only until the next format is pushed, so methods fetch it anew for each
    // line.
    FormatSource* current() { return formats_.empty() ? nullptr : &formats_.back(); }

    void fail(const std::string& what)
    {
        errors_.push_back(std::string(sourceName_) + ":" + std::to_string(lineNumber_) + ": " + what);
    }

    // Tests the index first, so callers may ask for tokens beyond the end of a short line.
    bool word(std::size_t i, std::string_view w) const { return i < t_.size() && !t_[i].quoted && t_[i].text == w; }
    bool quoted(std::size_t i) const { return i < t_.size() && t_[i].quoted; }

    const FormatSource* find(const std::string& name) const
    {
        for (const FormatSource& f : formats_)
            if (f.name == name) return &f;
        return nullptr;
    }

    // format "NN:Name"
    void startFormat()
    {
        if (!quoted(1) || t_.size() != 2) return fail("expected format \"NN:Name\"");
        if (find(t_[1].text)) return fail("the format \"" + t_[1].text + "\" is described twice");
        // The index counts within the previous format's sessions and would mean nothing in the new
        // one.
        placesSession_ = -1;
        FormatSource f;
        f.name = t_[1].text;
        f.sourceLine = lineNumber_;
        formats_.push_back(std::move(f));
    }

    // lines N
    void bracketLines()
    {
        auto n = t_.size() == 2 ? Number(t_[1]) : std::nullopt;
        if (!n) return fail("expected lines N");
        current()->lines = *n;
    }

    // like "NN:Name": everything of an earlier format, then changed by the lines that follow
    void like()
    {
        if (!quoted(1) || t_.size() != 2) return fail("expected like \"NN:Name\"");
        const FormatSource* model = find(t_[1].text);
        // The format being described is already in the list, so find can return it; it cannot be
        // its own model.
        if (!model || model == current()) return fail("\"" + t_[1].text + "\" is not described above");
        FormatSource& f = *current();
        // Name and source line stay its own. The rest is copied over whatever this format has set
        // so far, so lines that change it must come after like; the model is not touched.
        f.lines = model->lines;
        f.byeLines = model->byeLines;
        f.byeEvery = model->byeEvery;
        f.sessions = model->sessions;
        f.roundRobin = model->roundRobin;
    }

    // forced byes on lines A B C ... [of every N]
    void forcedByes()
    {
        if (!word(1, "byes") || !word(2, "on") || !word(3, "lines")) return fail("expected forced byes on lines ...");
        FormatSource& f = *current();
        // A new list replaces the one taken over with like, together with its repeat, instead of
        // adding to it.
        f.byeLines.clear();
        f.byeEvery = 0;
        std::size_t i = 4;
        for (; i < t_.size() && Number(t_[i]); ++i) f.byeLines.push_back(*Number(t_[i]));
        if (i < t_.size()) {
            auto every = i + 3 == t_.size() && word(i, "of") && word(i + 1, "every") ? Number(t_[i + 2]) : std::nullopt;
            if (!every || *every <= 0) return fail("expected the forced-bye lines, then perhaps 'of every N'");
            f.byeEvery = *every;
        }
        if (f.byeLines.empty()) fail("no forced-bye lines given");
    }

    // session "Name" championship|consolation <feeding> | session "Name" places
    void session()
    {
        // Cleared before any check, so after a faulty session line place bouts are refused rather
        // than added to the session before.
        placesSession_ = -1;
        if (!quoted(1) || t_.size() < 3) return fail("expected session \"Name\" championship, consolation or places");
        SessionSource s;
        s.name = t_[1].text;
        s.sourceLine = lineNumber_;
        if (word(2, "places") && t_.size() == 3) {
            s.kind = RoundKind::Places;
        } else if (word(2, "championship") || word(2, "consolation")) {
            s.kind = word(2, "championship") ? RoundKind::Championship : RoundKind::Consolation;
            if (!feeding(3, s.feeding)) return;
        } else {
            return fail("a session is championship, consolation or places");
        }
        // A session named again replaces the one taken over with 'like'.
        auto& sessions = current()->sessions;
        auto same = std::find_if(sessions.begin(), sessions.end(), [&](const SessionSource& o) { return o.name == s.name; });
        // Noted now because s is moved from below.
        const bool places = s.kind == RoundKind::Places;
        if (same == sessions.end()) same = sessions.insert(sessions.end(), std::move(s));
        else *same = std::move(s);
        placesSession_ = places ? same - sessions.begin() : -1;
    }

    // first round | winners|losers of "S" | winners of "S" against losers of "T" crossed|straight
    bool feeding(std::size_t i, Feeding& feed)
    {
        // Each form also checks the token count, so extra words after a valid feeding are an
        // error.
        if (word(i, "first") && word(i + 1, "round") && t_.size() == i + 2) {
            feed.kind = Feeding::FirstRound;
            return true;
        }
        if ((word(i, "winners") || word(i, "losers")) && word(i + 1, "of") && quoted(i + 2)) {
            feed.takes = word(i, "winners") ? Takes::Winners : Takes::Losers;
            feed.from = t_[i + 2].text;
            if (t_.size() == i + 3) {
                feed.kind = Feeding::Paired;
                return true;
            }
            // Only winners can be set against losers. With i = 3, as session() calls it, this form
            // needs 11 tokens, the last being crossed or straight.
            if (feed.takes == Takes::Winners && word(i + 3, "against") && word(i + 4, "losers") && word(i + 5, "of") &&
                quoted(i + 6) && (word(i + 7, "crossed") || word(i + 7, "straight")) && t_.size() == i + 8) {
                feed.kind = Feeding::AgainstLosers;
                feed.against = t_[i + 6].text;
                feed.crossed = word(i + 7, "crossed");
                return true;
            }
        }
        fail("expected first round, winners or losers of \"Session\", or winners of \"Session\" against losers of "
             "\"Session\" crossed or straight");
        return false;
    }

    // 3rd: losers of "Semifinals", inside a places session
    void placeBout()
    {
        FormatSource& f = *current();
        if (placesSession_ < 0) return fail("a place bout belongs under a places session");
        PlaceBout bout;
        // Has a value, because line() comes here only after the same word passed OrdinalPlace.
        bout.place = *OrdinalPlace(t_[0].text);
        bout.sourceLine = lineNumber_;
        if (!((word(1, "winners") || word(1, "losers")) && word(2, "of") && quoted(3) && t_.size() == 4))
            return fail("expected e.g. 3rd: losers of \"Semifinals\"");
        bout.takes = word(1, "winners") ? Takes::Winners : Takes::Losers;
        bout.from = t_[3].text;
        f.sessions[std::size_t(placesSession_)].placeBouts.push_back(std::move(bout));
    }

    // round robin of N positions
    void roundRobin()
    {
        // The token count is tested before token 3 is read, so a short line gives the message
        // below.
        auto n = word(1, "robin") && word(2, "of") && word(4, "positions") && t_.size() == 5 ? Number(t_[3]) : std::nullopt;
        if (!n) return fail("expected round robin of N positions");
        current()->roundRobin = *n;
        // Positions double as bracket lines, so a round robin needs no lines entry of its own.
        current()->lines = *n;
    }

    // Only a view: the caller's string must outlive the parser.
    std::string_view sourceName_;
    int lineNumber_ = 0;
    std::vector<Token> t_;
    std::ptrdiff_t placesSession_ = -1;  // the places session that place bouts go under
    std::vector<FormatSource> formats_;
    std::vector<std::string> errors_;
};

}  // namespace

ParsedCatalogue ParseCatalogue(std::string_view text, std::string_view sourceName)
{
    Parser parser(sourceName);
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        parser.line(++number, text.substr(start, end - start));
        start = end + 1;
    }
    return parser.finish();
}

}  // namespace formats
