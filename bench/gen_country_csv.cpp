// Writes a synthetic country CSV in the data vendor's layout, one address block a line:
//   "1.0.0.0","1.0.0.255","16777216","16777471","AU","Australia"
// The output depends only on the arguments, byte for byte, on every platform: the random
// numbers come from our own generator and no floating point is involved.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Pairs a two-letter code with its display name; both views point into string literals, so a table
// entry never owns or copies text.
struct Country {
    std::string_view code;
    std::string_view name;
};

// ISO 3166-1 codes with their short names, including the awkward shapes real vendor files
// carry: commas and apostrophes inside the quotes, and UTF-8 accented letters.
constexpr Country kCountries[] = {
    {"AF", "Afghanistan"},
    {"AX", "Åland Islands"},
    {"AL", "Albania"},
    {"DZ", "Algeria"},
    {"AS", "American Samoa"},
    {"AD", "Andorra"},
    {"AO", "Angola"},
    {"AI", "Anguilla"},
    {"AQ", "Antarctica"},
    {"AG", "Antigua and Barbuda"},
    {"AR", "Argentina"},
    {"AM", "Armenia"},
    {"AW", "Aruba"},
    {"AU", "Australia"},
    {"AT", "Austria"},
    {"AZ", "Azerbaijan"},
    {"BS", "Bahamas"},
    {"BH", "Bahrain"},
    {"BD", "Bangladesh"},
    {"BB", "Barbados"},
    {"BY", "Belarus"},
    {"BE", "Belgium"},
    {"BZ", "Belize"},
    {"BJ", "Benin"},
    {"BM", "Bermuda"},
    {"BT", "Bhutan"},
    {"BO", "Bolivia, Plurinational State of"},
    {"BQ", "Bonaire, Sint Eustatius and Saba"},
    {"BA", "Bosnia and Herzegovina"},
    {"BW", "Botswana"},
    {"BV", "Bouvet Island"},
    {"BR", "Brazil"},
    {"IO", "British Indian Ocean Territory"},
    {"BN", "Brunei Darussalam"},
    {"BG", "Bulgaria"},
    {"BF", "Burkina Faso"},
    {"BI", "Burundi"},
    {"CV", "Cabo Verde"},
    {"KH", "Cambodia"},
    {"CM", "Cameroon"},
    {"CA", "Canada"},
    {"KY", "Cayman Islands"},
    {"CF", "Central African Republic"},
    {"TD", "Chad"},
    {"CL", "Chile"},
    {"CN", "China"},
    {"CX", "Christmas Island"},
    {"CC", "Cocos (Keeling) Islands"},
    {"CO", "Colombia"},
    {"KM", "Comoros"},
    {"CG", "Congo"},
    {"CD", "Congo, The Democratic Republic of the"},
    {"CK", "Cook Islands"},
    {"CR", "Costa Rica"},
    {"CI", "Côte d'Ivoire"},
    {"HR", "Croatia"},
    {"CU", "Cuba"},
    {"CW", "Curaçao"},
    {"CY", "Cyprus"},
    {"CZ", "Czechia"},
    {"DK", "Denmark"},
    {"DJ", "Djibouti"},
    {"DM", "Dominica"},
    {"DO", "Dominican Republic"},
    {"EC", "Ecuador"},
    {"EG", "Egypt"},
    {"SV", "El Salvador"},
    {"GQ", "Equatorial Guinea"},
    {"ER", "Eritrea"},
    {"EE", "Estonia"},
    {"SZ", "Eswatini"},
    {"ET", "Ethiopia"},
    {"FK", "Falkland Islands (Malvinas)"},
    {"FO", "Faroe Islands"},
    {"FJ", "Fiji"},
    {"FI", "Finland"},
    {"FR", "France"},
    {"GF", "French Guiana"},
    {"PF", "French Polynesia"},
    {"TF", "French Southern Territories"},
    {"GA", "Gabon"},
    {"GM", "Gambia"},
    {"GE", "Georgia"},
    {"DE", "Germany"},
    {"GH", "Ghana"},
    {"GI", "Gibraltar"},
    {"GR", "Greece"},
    {"GL", "Greenland"},
    {"GD", "Grenada"},
    {"GP", "Guadeloupe"},
    {"GU", "Guam"},
    {"GT", "Guatemala"},
    {"GG", "Guernsey"},
    {"GN", "Guinea"},
    {"GW", "Guinea-Bissau"},
    {"GY", "Guyana"},
    {"HT", "Haiti"},
    {"HM", "Heard Island and McDonald Islands"},
    {"VA", "Holy See (Vatican City State)"},
    {"HN", "Honduras"},
    {"HK", "Hong Kong"},
    {"HU", "Hungary"},
    {"IS", "Iceland"},
    {"IN", "India"},
    {"ID", "Indonesia"},
    {"IR", "Iran, Islamic Republic of"},
    {"IQ", "Iraq"},
    {"IE", "Ireland"},
    {"IM", "Isle of Man"},
    {"IL", "Israel"},
    {"IT", "Italy"},
    {"JM", "Jamaica"},
    {"JP", "Japan"},
    {"JE", "Jersey"},
    {"JO", "Jordan"},
    {"KZ", "Kazakhstan"},
    {"KE", "Kenya"},
    {"KI", "Kiribati"},
    {"KP", "Korea, Democratic People's Republic of"},
    {"KR", "Korea, Republic of"},
    {"KW", "Kuwait"},
    {"KG", "Kyrgyzstan"},
    {"LA", "Lao People's Democratic Republic"},
    {"LV", "Latvia"},
    {"LB", "Lebanon"},
    {"LS", "Lesotho"},
    {"LR", "Liberia"},
    {"LY", "Libya"},
    {"LI", "Liechtenstein"},
    {"LT", "Lithuania"},
    {"LU", "Luxembourg"},
    {"MO", "Macao"},
    {"MG", "Madagascar"},
    {"MW", "Malawi"},
    {"MY", "Malaysia"},
    {"MV", "Maldives"},
    {"ML", "Mali"},
    {"MT", "Malta"},
    {"MH", "Marshall Islands"},
    {"MQ", "Martinique"},
    {"MR", "Mauritania"},
    {"MU", "Mauritius"},
    {"YT", "Mayotte"},
    {"MX", "Mexico"},
    {"FM", "Micronesia, Federated States of"},
    {"MD", "Moldova, Republic of"},
    {"MC", "Monaco"},
    {"MN", "Mongolia"},
    {"ME", "Montenegro"},
    {"MS", "Montserrat"},
    {"MA", "Morocco"},
    {"MZ", "Mozambique"},
    {"MM", "Myanmar"},
    {"NA", "Namibia"},
    {"NR", "Nauru"},
    {"NP", "Nepal"},
    {"NL", "Netherlands"},
    {"NC", "New Caledonia"},
    {"NZ", "New Zealand"},
    {"NI", "Nicaragua"},
    {"NE", "Niger"},
    {"NG", "Nigeria"},
    {"NU", "Niue"},
    {"NF", "Norfolk Island"},
    {"MK", "North Macedonia"},
    {"MP", "Northern Mariana Islands"},
    {"NO", "Norway"},
    {"OM", "Oman"},
    {"PK", "Pakistan"},
    {"PW", "Palau"},
    {"PS", "Palestine, State of"},
    {"PA", "Panama"},
    {"PG", "Papua New Guinea"},
    {"PY", "Paraguay"},
    {"PE", "Peru"},
    {"PH", "Philippines"},
    {"PN", "Pitcairn"},
    {"PL", "Poland"},
    {"PT", "Portugal"},
    {"PR", "Puerto Rico"},
    {"QA", "Qatar"},
    {"RE", "Réunion"},
    {"RO", "Romania"},
    {"RU", "Russian Federation"},
    {"RW", "Rwanda"},
    {"BL", "Saint Barthélemy"},
    {"SH", "Saint Helena, Ascension and Tristan da Cunha"},
    {"KN", "Saint Kitts and Nevis"},
    {"LC", "Saint Lucia"},
    {"MF", "Saint Martin (French part)"},
    {"PM", "Saint Pierre and Miquelon"},
    {"VC", "Saint Vincent and the Grenadines"},
    {"WS", "Samoa"},
    {"SM", "San Marino"},
    {"ST", "São Tomé and Príncipe"},
    {"SA", "Saudi Arabia"},
    {"SN", "Senegal"},
    {"RS", "Serbia"},
    {"SC", "Seychelles"},
    {"SL", "Sierra Leone"},
    {"SG", "Singapore"},
    {"SX", "Sint Maarten (Dutch part)"},
    {"SK", "Slovakia"},
    {"SI", "Slovenia"},
    {"SB", "Solomon Islands"},
    {"SO", "Somalia"},
    {"ZA", "South Africa"},
    {"GS", "South Georgia and the South Sandwich Islands"},
    {"SS", "South Sudan"},
    {"ES", "Spain"},
    {"LK", "Sri Lanka"},
    {"SD", "Sudan"},
    {"SR", "Suriname"},
    {"SJ", "Svalbard and Jan Mayen"},
    {"SE", "Sweden"},
    {"CH", "Switzerland"},
    {"SY", "Syrian Arab Republic"},
    {"TW", "Taiwan"},
    {"TJ", "Tajikistan"},
    {"TZ", "Tanzania, United Republic of"},
    {"TH", "Thailand"},
    {"TL", "Timor-Leste"},
    {"TG", "Togo"},
    {"TK", "Tokelau"},
    {"TO", "Tonga"},
    {"TT", "Trinidad and Tobago"},
    {"TN", "Tunisia"},
    {"TR", "Türkiye"},
    {"TM", "Turkmenistan"},
    {"TC", "Turks and Caicos Islands"},
    {"TV", "Tuvalu"},
    {"UG", "Uganda"},
    {"UA", "Ukraine"},
    {"AE", "United Arab Emirates"},
    {"GB", "United Kingdom"},
    {"US", "United States"},
    {"UM", "United States Minor Outlying Islands"},
    {"UY", "Uruguay"},
    {"UZ", "Uzbekistan"},
    {"VU", "Vanuatu"},
    {"VE", "Venezuela, Bolivarian Republic of"},
    {"VN", "Viet Nam"},
    {"VG", "Virgin Islands, British"},
    {"VI", "Virgin Islands, U.S."},
    {"WF", "Wallis and Futuna"},
    {"EH", "Western Sahara"},
    {"YE", "Yemen"},
    {"ZM", "Zambia"},
    {"ZW", "Zimbabwe"},
};
// Besides sizing loops, this count is the value indexOf returns when a code is absent.
constexpr std::size_t kCountryCount = std::size(kCountries);

// The most frequent countries, most frequent first; the others follow in table order. Names
// with commas, apostrophes and accents rank high so that benchmarks and small files meet them.
constexpr std::string_view kLeaders[] = {
    "US", "CN", "JP", "DE", "GB", "KR", "BR", "FR", "CA", "IT", "RU", "IR", "AU", "NL", "IN", "ES", "SE", "TW", "CI",
    "MX", "PL", "UA", "AR", "ZA", "RE", "TZ", "CO", "VN", "CD", "TR", "VG", "LA", "KP", "AX", "CW", "BL", "ST",
};

// Linear search that compares only the first two characters, so the caller must pass at least two;
// it returns kCountryCount when nothing matches. tableIsSound checks that every leader is in the
// table, so the picker's lookups always find one.
constexpr std::size_t indexOf(std::string_view code) {
    for (std::size_t i = 0; i < kCountryCount; ++i) {
        if (kCountries[i].code[0] == code[0] && kCountries[i].code[1] == code[1]) {
            return i;
        }
    }
    return kCountryCount;
}

// Accepts exactly two ASCII capital letters, which keeps the seen-table index below 26 * 26 in
// tableIsSound.
constexpr bool isCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

// Fields are written between quotes without escaping, so names must not hold a quote. Kept
// linear with a seen-table so compilers stay within their constant-evaluation step limits.
constexpr bool tableIsSound() {
    // One flag per possible code, indexed by letter pair: "AU" maps to 0 * 26 + 20 = 20.
    bool seen[26 * 26] = {};
    for (const Country& c : kCountries) {
        // An empty name would produce a line with an empty last field.
        if (!isCode(c.code) || c.name.empty()) {
            return false;
        }
        // A second entry with the same code finds its flag already set and fails the check.
        bool& slot = seen[(c.code[0] - 'A') * 26 + (c.code[1] - 'A')];
        if (slot) {
            return false;
        }
        slot = true;
        // Any quote inside a name would end the quoted CSV field early, because the output writes
        // names as they are.
        for (char ch : c.name) {
            if (ch == '"') {
                return false;
            }
        }
    }
    // Leaders must be known codes and distinct; a repeated leader would give one country two ranks
    // in the picker's weight table.
    bool leader[26 * 26] = {};
    for (std::string_view code : kLeaders) {
        if (!isCode(code)) {
            return false;
        }
        const int slot = (code[0] - 'A') * 26 + (code[1] - 'A');
        if (!seen[slot] || leader[slot]) {
            return false;
        }
        leader[slot] = true;
    }
    return true;
}
// Any table edit that breaks these rules stops the build instead of producing a malformed file.
static_assert(tableIsSound());

// splitmix64: tiny, fast, and its output is fixed by its definition, unlike the standard
// distributions whose results vary between library versions.
class Rng {
public:
    // Any seed works, zero included, because next() adds a constant to the state before mixing.
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    // Advances the state by a fixed odd step, then scrambles it with two xor-shift and multiply
    // rounds and a final xor-shift. The result depends only on the state, so every platform gives
    // the same sequence. Callers of below() must pass n > 0; every caller here passes at least 15.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform enough below n for our small n; the modulo bias is far below any visible effect.
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t m_state;
};

constexpr std::uint64_t kFirstAddress = 16777216;  // 1.0.0.0: low addresses stay unassigned
constexpr std::uint64_t kLastAddress = 4294967295; // 255.255.255.255: the last block ends here
// 4294967295 - 16777216 + 1 = 4278190080 addresses to be covered by blocks and gaps together.
constexpr std::uint64_t kSpace = kLastAddress - kFirstAddress + 1;
// The largest raw value is a gap of 2^16 + 255 = 65791. Shifting by 17 therefore turns every raw
// size into 0, which scale() raises to 1.
constexpr unsigned kMaxDownShift = 17; // every raw size is below 2^17

// Raw block and gap sizes, before scaling to the address space. Sizes and gaps come from their
// own stream so the planning pass can replay them without drawing countries.
class Layout {
public:
    // Xoring the seed with a constant that differs from the picker's gives this stream its own
    // sequence. m_lines lets gapAfter skip the final block.
    Layout(std::uint64_t seed, std::uint64_t lines) : m_rng(seed ^ 0x5A17C0DE5EEDull), m_lines(lines) {}

    // Mostly powers of two 2^4..2^16 (CIDR-like); one in five lies strictly between two powers.
    std::uint64_t blockSize() {
        // This branch picks e in 4..13 and returns a value in 2^e + 1 .. 2^(e+1) - 1. For example,
        // e = 4 gives 17..31. It draws three numbers, where the other branch draws two, so both
        // passes must call these methods in the same order.
        if (m_rng.below(5) == 0) {
            const unsigned e = 4 + static_cast<unsigned>(m_rng.below(10));
            return (1ull << e) + 1 + m_rng.below((1ull << e) - 1);
        }
        // below(13) gives exponents 0..12, so sizes run from 2^4 to 2^16.
        return 1ull << (4 + m_rng.below(13));
    }
    // About one block in ten is followed by unassigned space; never the last one.
    std::uint64_t gapAfter(std::uint64_t index) {
        // For the last index it returns 0 without drawing anything. This keeps the number of draws
        // identical in makePlan and main.
        if (index + 1 >= m_lines || m_rng.below(10) != 0) {
            return 0;
        }
        // Raw gaps range from 2^8 to 2^16 + 255.
        return (1ull << (8 + m_rng.below(9))) + m_rng.below(256);
    }

private:
    Rng m_rng;
    std::uint64_t m_lines;
};

// How raw sizes become real ones: shifted so the blocks fill the space without overflowing it,
// with the slack left over spread across the gaps so that the last block ends at the top.
struct Plan {
    // Stays false when even the largest down-shift cannot fit the blocks; main then refuses to
    // write.
    bool fits = false;
    unsigned downShift = 0;
    unsigned upShift = 0;
    std::uint64_t gapCount = 0;
    std::uint64_t slackPerGap = 0;
    std::uint64_t slackRemainder = 0; // the first gaps get one address more
    std::uint64_t lastBlockExtra = 0; // slack when there is no gap to take it

    // makePlan sets at most one of downShift and upShift, so scaling either halves with a floor of
    // 1 or doubles. With downShift 3, raw 40 becomes 5 and raw 5 becomes 1; with both shifts zero,
    // raw passes through unchanged.
    std::uint64_t scale(std::uint64_t raw) const {
        if (downShift > 0) {
            const std::uint64_t s = raw >> downShift;
            return s == 0 ? 1 : s;
        }
        return raw << upShift;
    }
};

// This planning pass replays the same Layout stream main will use, with identical call order, so
// its totals and gap count match the real run exactly.
Plan makePlan(std::uint64_t seed, std::uint64_t lines) {
    std::array<std::uint64_t, kMaxDownShift + 1> totals{};
    std::uint64_t gapCount = 0;
    Layout layout(seed, lines);
    // Records each raw value at every candidate down-shift, using the same floor of 1 as scale().
    // totals[k] is then the exact space the blocks and gaps take at shift k, and totals[0] is the
    // unscaled total.
    auto add = [&totals](std::uint64_t raw) {
        for (unsigned k = 0; k <= kMaxDownShift; ++k) {
            const std::uint64_t s = raw >> k;
            totals[k] += s == 0 ? 1 : s;
        }
    };
    for (std::uint64_t i = 0; i < lines; ++i) {
        add(layout.blockSize());
        if (const std::uint64_t gap = layout.gapAfter(i); gap != 0) {
            add(gap);
            ++gapCount;
        }
    }

    Plan plan;
    plan.gapCount = gapCount;
    std::uint64_t used = 0;
    // If the raw total fits, it doubles as many times as it can. For example, a total of 1,000,000
    // reaches upShift 12, using 4,096,000,000 addresses and leaving 182,190,080 as slack.
    if (totals[0] <= kSpace) {
        // totals[0] is at least 16 and kSpace is below 2^32, so this shift stays far from
        // overflowing.
        while ((totals[0] << (plan.upShift + 1)) <= kSpace) {
            ++plan.upShift;
        }
        used = totals[0] << plan.upShift;
    } else {
        // Otherwise it takes the smallest shift that fits. At shift 17 the total equals lines plus
        // gaps, so failure means that count alone exceeds the space.
        while (plan.downShift <= kMaxDownShift && totals[plan.downShift] > kSpace) {
            ++plan.downShift;
        }
        if (plan.downShift > kMaxDownShift) {
            return plan;
        }
        used = totals[plan.downShift];
    }
    // used never exceeds kSpace, so slack is never negative.
    const std::uint64_t slack = kSpace - used;
    // Continuing the example with 1000 gaps, each gap gets 182,190 extra addresses and the first
    // 80 gaps get one more. With no gaps, all the slack goes to the last block, so the blocks
    // always end at 255.255.255.255.
    if (gapCount > 0) {
        plan.slackPerGap = slack / gapCount;
        plan.slackRemainder = slack % gapCount;
    } else {
        plan.lastBlockExtra = slack;
    }
    plan.fits = true;
    return plan;
}

// Picks countries with Zipf-like weights 1/(rank+1): the leader gets about a tenth of the runs.
class CountryPicker {
public:
    // A different seed constant from Layout's keeps country choices independent of sizes. Picks
    // never disturb the layout stream that makePlan replayed.
    explicit CountryPicker(std::uint64_t seed) : m_rng(seed ^ 0xC0C0A11Dull) {
        std::vector<std::size_t> order;
        // Ranks the leaders first, in list order, and then every other country in table order.
        // Since the leaders are distinct table members, each country appears exactly once.
        for (std::string_view code : kLeaders) {
            order.push_back(indexOf(code));
        }
        for (std::size_t i = 0; i < kCountryCount; ++i) {
            bool leader = false;
            for (std::string_view code : kLeaders) {
                leader = leader || kCountries[i].code == code;
            }
            if (!leader) {
                order.push_back(i);
            }
        }
        std::uint64_t sum = 0;
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            // The weight for rank r is 1000000000 / (r + 2): rank 0 gets 500,000,000 and rank 1
            // gets 333,333,333. Every weight is positive, so m_cumulative strictly increases.
            sum += 1000000000ull / (rank + 2);
            m_cumulative.push_back(sum);
        }
        m_order = std::move(order);
    }

    // Consecutive blocks often stay with one country; a gap makes a change more likely.
    std::size_t next(bool afterGap) {
        // With a current country, it keeps that country 60% of the time, or 30% right after a gap.
        // Otherwise it redraws, and the redraw can land on the same country again.
        if (m_hasCurrent && m_rng.below(100) < (afterGap ? 30u : 60u)) {
            return m_current;
        }
        // r is in [0, total), and the search finds the first rank whose running sum exceeds r. For
        // example, r = 499,999,999 gives rank 0, while r = 500,000,000 gives rank 1. The last sum
        // always exceeds r, so a rank is always found.
        const std::uint64_t r = m_rng.below(m_cumulative.back());
        std::size_t lo = 0;
        std::size_t hi = m_cumulative.size() - 1;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (m_cumulative[mid] > r) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        // Maps the rank back to a kCountries index, which also indexes the tails and the counters
        // in main.
        m_current = m_order[lo];
        m_hasCurrent = true;
        return m_current;
    }

private:
    Rng m_rng;
    std::vector<std::size_t> m_order;
    std::vector<std::uint64_t> m_cumulative;
    std::size_t m_current = 0;
    bool m_hasCurrent = false;
};

// Collects lines in a 1 MiB buffer and writes it with fwrite. put and putNumber do no bounds
// checks, so they rely on reserveLine running before each line.
class Output {
public:
    explicit Output(std::FILE* file) : m_file(file), m_buffer(1 << 20) {}

    bool ok() const { return m_ok; }
    // Room for the longest line; called once per line.
    void reserveLine() {
        // 256 bytes covers the longest line: two 15-character dotted addresses, two 10-digit
        // numbers, the quotes and commas, the code, and the longest UTF-8 name.
        if (m_buffer.size() - m_used < 256) {
            flush();
        }
    }
    // Copies the text without checking length; it relies on reserveLine having left room.
    void put(std::string_view text) {
        std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
        m_used += text.size();
    }
    // to_chars gets a 24-byte window; a 64-bit value needs at most 20 digits, so it never fails.
    void putNumber(std::uint64_t value) {
        char* begin = m_buffer.data() + m_used;
        m_used += static_cast<std::size_t>(std::to_chars(begin, begin + 24, value).ptr - begin);
    }
    // Prints the four bytes from high to low. For example, 16777216 becomes 1.0.0.0.
    void putDotted(std::uint64_t address) {
        putNumber((address >> 24) & 255);
        put(".");
        putNumber((address >> 16) & 255);
        put(".");
        putNumber((address >> 8) & 255);
        put(".");
        putNumber(address & 255);
    }
    // A short write clears m_ok for good, while the buffer still empties so generation can finish.
    // main reports the failure at the end.
    void flush() {
        if (m_used > 0 && std::fwrite(m_buffer.data(), 1, m_used, m_file) != m_used) {
            m_ok = false;
        }
        m_used = 0;
    }

private:
    std::FILE* m_file;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_ok = true;
};

// An empty out means standard output; parseArguments never stores an empty name.
struct Options {
    std::uint64_t lines = 400000;
    std::uint64_t seed = 1;
    std::string out;
    bool stats = false;
};

constexpr const char* kUsage =
    "usage: gen_country_csv [--lines N] [--seed S] [--out FILE] [--stats]\n"
    "  --lines N   address blocks to write, 1 or more (default 400000)\n"
    "  --seed S    unsigned 64-bit seed; same arguments give the same bytes (default 1)\n"
    "  --out FILE  write to FILE instead of standard output\n"
    "  --stats     print the line count, the countries used and the most frequent one to standard error\n";

// Accepts only plain decimal digits that fill the whole text. Signs, empty text, trailing
// characters and values above 2^64 - 1 are all rejected.
bool parseNumber(std::string_view text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Returns 0 on success, 1 for --help, 2 for bad arguments.
int parseArguments(int argc, char** argv, Options& options) {
    // Arguments are handled left to right. A later repeat overrides an earlier one, and help
    // returns at once unless an earlier argument already failed.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given without a following value drops to the final branch and is reported as a
        // bad argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            return 1;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--lines" && hasValue) {
            // Zero lines would leave no block to end at the top address. More than kSpace lines
            // cannot each get at least one address.
            if (!parseNumber(argv[++i], options.lines) || options.lines == 0 || options.lines > kSpace) {
                std::fprintf(stderr, "gen_country_csv: bad line count '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], options.seed)) {
                std::fprintf(stderr, "gen_country_csv: bad seed '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--out" && hasValue && argv[i + 1][0] != '\0') {
            options.out = argv[++i];
        } else {
            std::fprintf(stderr, "gen_country_csv: bad argument '%s'\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

} // namespace

// Exit status is 0 for success or help, 2 for bad arguments or too many blocks, and 1 for file,
// write or consistency failures.
int main(int argc, char** argv) {
    Options options;
    if (const int status = parseArguments(argc, argv, options); status != 0) {
        // Help goes to standard output with status 0; argument errors send the usage to standard
        // error with status 2.
        std::fputs(kUsage, status == 1 ? stdout : stderr);
        return status == 1 ? 0 : 2;
    }

    // This runs before any output file is opened, so an impossible line count leaves no partial
    // file.
    const Plan plan = makePlan(options.seed, options.lines);
    if (!plan.fits) {
        std::fprintf(stderr, "gen_country_csv: %llu blocks do not fit in the address space\n",
                     static_cast<unsigned long long>(options.lines));
        return 2;
    }

    std::FILE* file = stdout;
    if (!options.out.empty()) {
        file = std::fopen(options.out.c_str(), "wb");
        if (file == nullptr) {
            std::fprintf(stderr, "gen_country_csv: cannot write '%s'\n", options.out.c_str());
            return 1;
        }
    } else {
#ifdef _WIN32
        // Text mode would turn every "\n" into "\r\n".
        _setmode(_fileno(stdout), _O_BINARY);
#endif
    }

    // Each line's tail after the numbers: ","CC","Name"\n
    std::vector<std::string> tails;
    // Precomputes each country's closing fields, in kCountries order, so each line copies one
    // string instead of formatting the code and name again.
    for (const Country& c : kCountries) {
        tails.push_back("\",\"" + std::string(c.code) + "\",\"" + std::string(c.name) + "\"\n");
    }

    Output out(file);
    // Built from the same seed and line count as in makePlan, so it replays the planned sequence.
    Layout layout(options.seed, options.lines);
    CountryPicker picker(options.seed);
    std::vector<std::uint64_t> blocksPerCountry(kCountryCount, 0);
    std::uint64_t address = kFirstAddress;
    std::uint64_t gapsSeen = 0;
    bool afterGap = false;
    for (std::uint64_t i = 0; i < options.lines; ++i) {
        // Calls blockSize, then gapAfter, for each index, in the same order as makePlan. Any other
        // order would shift the stream and the blocks would miss the top address.
        std::uint64_t size = plan.scale(layout.blockSize());
        const std::uint64_t rawGap = layout.gapAfter(i);
        // lastBlockExtra is nonzero only when the run has no gaps. In that case the final block
        // absorbs all the slack.
        if (i + 1 == options.lines) {
            size += plan.lastBlockExtra;
        }
        // afterGap describes the gap before this block, set on the previous iteration.
        const std::size_t country = picker.next(afterGap);
        ++blocksPerCountry[country];

        const std::uint64_t first = address;
        // The addresses are 64-bit, so last + 1 reaches 2^32 after the final block without
        // wrapping.
        const std::uint64_t last = address + size - 1;
        out.reserveLine();
        out.put("\"");
        out.putDotted(first);
        out.put("\",\"");
        out.putDotted(last);
        out.put("\",\"");
        out.putNumber(first);
        out.put("\",\"");
        out.putNumber(last);
        out.put(tails[country]);

        address = last + 1;
        afterGap = rawGap != 0;
        if (afterGap) {
            // The gap takes its scaled raw size plus its share of the slack. The first
            // slackRemainder gaps each take one address more, which uses the remainder exactly.
            address += plan.scale(rawGap) + plan.slackPerGap + (gapsSeen < plan.slackRemainder ? 1 : 0);
            ++gapsSeen;
        }
    }
    out.flush();

    // The blocks and gaps add up to kSpace only when both passes drew identical sequences. If they
    // do not, the ranges are wrong even though the bytes were written.
    if (address != kLastAddress + 1) {
        std::fprintf(stderr, "gen_country_csv: internal error, blocks end before 255.255.255.255\n");
        return 1;
    }
    // Both closing and flushing can report errors still buffered by the C library. These are
    // combined with any failed fwrite.
    bool ok = out.ok();
    if (file != stdout) {
        ok = (std::fclose(file) == 0) && ok;
    } else {
        ok = (std::fflush(stdout) == 0) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "gen_country_csv: writing failed\n");
        return 1;
    }

    if (options.stats) {
        std::size_t top = 0;
        std::size_t used = 0;
        for (std::size_t i = 0; i < kCountryCount; ++i) {
            used += blocksPerCountry[i] > 0 ? 1 : 0;
            // A strict comparison keeps the earliest table entry on ties.
            if (blocksPerCountry[i] > blocksPerCountry[top]) {
                top = i;
            }
        }
        // This truncates to tenths of a percent: 41,234 of 400,000 blocks gives 103 per mille,
        // printed as 10.3%.
        const std::uint64_t permille = blocksPerCountry[top] * 1000 / options.lines;
        std::fprintf(stderr, "lines: %llu\ncountries: %zu\ntop country: %s (%s) with %llu blocks, %llu.%llu%%\n",
                     static_cast<unsigned long long>(options.lines), used, std::string(kCountries[top].code).c_str(),
                     std::string(kCountries[top].name).c_str(), static_cast<unsigned long long>(blocksPerCountry[top]),
                     static_cast<unsigned long long>(permille / 10), static_cast<unsigned long long>(permille % 10));
    }
    return 0;
}
