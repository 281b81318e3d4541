// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataprep/DataPrepRules.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace larkspool::dataprep {

namespace {

using GuidSet = std::unordered_set<std::string_view>;

// Built once on first use as a function-local static and returned by reference. The string_views
// point at string literals, so they stay valid for the whole run. Lookups compare the exact text:
// "0917" or " 917" would not match "917".
const GuidSet& productExclusions()
{
    static const GuidSet set = {
        "114433",  "114427",  "114429",  "269751",  "24863",   "1591",    "1955",    "25073",   "917",     "24187",
        "135816",  "135876",  "135877",  "135878",  "135879",  "135880",  "135881",  "135882",  "135883",  "135884",
        "135885",  "135886",  "135887",  "135888",  "135889",  "135108",  "135107",  "135109",  "1010355", "1010356",
        "120050",  "1010348", "1010052", "1010115", "1010116", "1010117", "1010128", "1010366", "1010367", "120020",
        "1010349", "1010350", "1010351", "1010352", "1010353", "1010354", "119392",  "132723",  "133891",  "132751",
        "132754",  "132755",  "133573",  "601485",  "133535",  "355",     "134257",  "132761",  "133536",  "134781",
        "137757",  "115980",  "114340",  "114341",  "124478",  "114355",  "114361",  "114362",  "114425",  "120022",
        "112518",  "112520",  "112523",  "112653",  "112654",  "112708",  "112693",  "114890",  "120021",  "1010566",
        "24846",   "24850",   "24851",   "24821",   "24824",   "24837",   "1010017", "1010190", "135234",  "135233",
        "135232",  "135231",  "135186",  "135230",  "25546",   "535",     "536",     "2524",    "4267",    "4268",
        "2038",    "24320",   "5831",    "5830",    "6261",    "6262",    "6263",    "6265",    "6360",    "5406",
        "5399",    "24852",   "5387"};
    return set;
}

// On both ship exclusion lists.
constexpr std::string_view kSharedShipExclusions[] = {
    "102425",   "102428",   "968",    "1537",   "720",    "100853", "102455", "132404", "1654",   "1655",   "1058",
    "1059",     "1060",     "1755",   "1733",   "1734",   "102875", "103723", "102429", "102420", "102430", "102421",
    "102431",   "102419",   "102427", "104017", "7080",   "7076",   "105520", "105575", "105538", "7995",   "20000016",
    "20000015", "20000019", "420015", "420028", "420030", "420031", "420032", "420033", "101660"};

// Combines the shared list, the entries listed here and a generated run of numbers into one set
// built on first use. Duplicates collapse in the set, so templateShipExclusionCount reports
// distinct GUIDs, not the number of literals written.
const GuidSet& templateShipExclusions()
{
    static const GuidSet set = [] {
        GuidSet s(std::begin(kSharedShipExclusions), std::end(kSharedShipExclusions));
        static const std::string_view only[] = {
            "102403", "111881", "119093", "119094", "119095", "119232", "131012", "24817",  "144195",
            "144196", "101321", "101198", "101387", "102237", "102238", "101153", "101199", "101151",
            "100679", "110688", "111877", "102398", "101206", "119903", "132091", "132094", "132706",
            "143875", "143763", "144085", "143706", "143764", "133226", "100828", "100825", "101432",
            "100591", "100237", "102319", "4386",   "103557", "104104", "1735",   "1736",   "1737"};
        s.insert(std::begin(only), std::end(only));
        // The run 102577 to 102594.
        static const std::vector<std::string> run = [] {
            std::vector<std::string> v;
            // The bounds are inclusive, so the run adds 18 GUIDs, 102577 through 102594.
            for (int guid = 102577; guid <= 102594; ++guid)
                v.push_back(std::to_string(guid));
            return v;
        }();
        // The set stores views into the strings of `run`. `run` is static and is never changed
        // after it is filled, so its strings live as long as the set does. A local vector would
        // leave the views dangling when the lambda returns.
        for (const std::string& guid : run)
            s.insert(guid);
        return s;
    }();
    return set;
}

// Combines the shared list with the entries used only for derived ships. Derived ships are also
// excluded by name tests, and those are kept separately in nameExcludesDerivedShip.
const GuidSet& derivedShipExclusions()
{
    static const GuidSet set = [] {
        GuidSet s(std::begin(kSharedShipExclusions), std::end(kSharedShipExclusions));
        static const std::string_view only[] = {"114157", "102506", "116649", "117461", "117462", "103091", "100660",
                                                "111879", "111880", "111878", "113878", "114072", "80067",  "80068",
                                                "114125", "114140", "119354", "102305", "102432", "102422", "102423",
                                                "119360", "102437", "113710", "101136", "101139", "104822"};
        s.insert(std::begin(only), std::end(only));
        return s;
    }();
    return set;
}

// Searched linearly by overrideCategory. A product listed here becomes "Mine" in both passes,
// whatever its category word says.
constexpr std::string_view kMineOverrides[] = {"1010232", "1010228", "1010226", "1010227", "1010229", "1010230",
                                               "1010231", "1010233", "112706",  "836",     "840"};

} // namespace

// Uses the C++20 unordered_set::contains. The argument must match an entry byte for byte, with no
// trimming and no numeric comparison.
bool isExcludedProduct(std::string_view guid) { return productExclusions().contains(guid); }
bool isExcludedTemplateShip(std::string_view guid) { return templateShipExclusions().contains(guid); }
bool isExcludedDerivedShip(std::string_view guid) { return derivedShipExclusions().contains(guid); }
// Reports the number of distinct set entries, after duplicates in the source lists have collapsed.
int productExclusionCount() { return int(productExclusions().size()); }
int templateShipExclusionCount() { return int(templateShipExclusions().size()); }
int derivedShipExclusionCount() { return int(derivedShipExclusions().size()); }

// The test is case-sensitive, so a name containing "s03" is not excluded.
bool nameExcludesTemplateShip(const QString& name) { return name.contains(QLatin1String("S03"), Qt::CaseSensitive); }

bool nameExcludesDerivedShip(const QString& name)
{
    return name.contains(QLatin1String("QO"), Qt::CaseSensitive)
        || name.contains(QLatin1String("LoL"), Qt::CaseSensitive);
}

// Compares the word exactly with a small table. The five words listed here all become "Markt".
// "Baumaterial" becomes "Baustoff" only in the product pass and is left unchanged in the
// ammunition pass. Any other word, including one missing from the table, is returned as given.
QString categoryForWord(const QString& germanWord, ProductPass pass)
{
    // Static, so the returned QString is built only once and then shared by every call.
    static const QString markt = QStringLiteral("Markt");
    if (germanWord == QStringLiteral("Abwurfware") || germanWord == QStringLiteral("Grundbedürfnis")
        || germanWord == QStringLiteral("Konsumbedürfnis") || germanWord == QStringLiteral("Lufttransportwaren")
        || germanWord == QStringLiteral("Luxusbedürfnis"))
        return markt;
    if (germanWord == QStringLiteral("Baumaterial"))
        return pass == ProductPass::Product ? QStringLiteral("Baustoff") : germanWord;
    // "Rohstoff" and "Zwischenprodukt" stay as they are, like any other word.
    return germanWord;
}

// Rules are applied in a fixed order: the mine list first, in both passes, then the GUID overrides
// that apply only to the product pass, and otherwise the given category. For example, "836" gives
// "Mine" in either pass, while "24807" gives "Rohstoff" in the product pass and its incoming
// category in the ammunition pass.
QString overrideCategory(std::string_view productGuid, const QString& category, ProductPass pass)
{
    if (std::find(std::begin(kMineOverrides), std::end(kMineOverrides), productGuid) != std::end(kMineOverrides))
        return QStringLiteral("Mine");
    if (pass == ProductPass::Product) {
        if (productGuid == "1010201" || productGuid == "120008")
            return QStringLiteral("Baustoff");
        if (productGuid == "24807")
            return QStringLiteral("Rohstoff");
    }
    return category;
}

// Scans backwards for the last '\\', '/' or ':'. When none is found, cut stays at -1 and mid(0)
// returns the whole text. For example, "C:\\a\\b.png" and "C:b.png" both give "b.png", and a path
// ending in '/' gives an empty string.
QString fileNamePart(const QString& path)
{
    qsizetype cut = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':')) {
            cut = i;
            break;
        }
    }
    return path.mid(cut + 1);
}

// The dot is searched only in the file-name part, so a dot inside a directory name has no effect.
// "x/icon.tga.png" gives "icon.tga", ".png" gives an empty string, and a name without a dot is
// returned unchanged.
QString iconBaseName(const QString& path)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// The order of steps matters: "<br/>" is removed before ':' is replaced, so "a<br/>b:c" becomes
// "ab c". Only the exact spelling "<br/>" is removed (in any letter case); "<br />" is left as it
// is.
QString cleanGermanName(const QString& text)
{
    QString name = text;
    name.remove(QStringLiteral("<br/>"), Qt::CaseInsensitive);
    name.replace(QLatin1Char(':'), QLatin1Char(' '));
    return name;
}

// Works on the decimal text itself. It reads an optional sign, digits with at most one '.', and an
// optional exponent that moves the point. It then splits the digits into an integer part and a
// fraction part, compares the fraction with one half, and adds one to the integer digits when
// rounding up.
std::optional<QString> roundHalfEven(const QString& decimal)
{
    // Only whitespace around the number is dropped. A space inside it ends the parse, and the
    // number is then rejected.
    const QString text = decimal.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // A leading '+' is accepted and has no effect. A '-' sets the sign, which is applied at the
    // very end.
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    // All significant digits, and the position of the decimal point in them.
    std::string digits;
    qsizetype pointAt = -1;
    bool anyDigit = false;
    // Leading zeros are kept in `digits` and stripped later. A second '.' ends the loop, so
    // "1.2.3" then fails the end-of-text check.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.push_back(char(c.unicode()));
            anyDigit = true;
        } else if (c == QLatin1Char('.') && pointAt < 0) {
            // pointAt is the number of digits read before the point: ".5" gives 0 and "5." gives
            // 1.
            pointAt = qsizetype(digits.size());
        } else {
            break;
        }
    }
    // Rejects text with no digits at all, such as "", "-", "." or "e5".
    if (!anyDigit)
        return std::nullopt;
    // Without a point, the number is an integer and the point sits after its last digit.
    if (pointAt < 0)
        pointAt = qsizetype(digits.size());
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            expNegative = text[i++] == QLatin1Char('-');
        long long exponent = 0;
        bool expDigit = false;
        for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
            // The exponent is clamped at 100000, so multiplying by 10 can never overflow a long
            // long, however many exponent digits follow.
            exponent = std::min<long long>(exponent * 10 + (text[i].unicode() - '0'), 100000);
            expDigit = true;
        }
        // An 'e' without digits after it, as in "1e" or "1e+", is rejected.
        if (!expDigit)
            return std::nullopt;
        // Example: "1.25e1" has digits "125" and pointAt 1, which the exponent moves to 2, giving
        // 12.5.
        pointAt += expNegative ? -exponent : exponent;
    }
    // Anything left over after the number, such as "12px", rejects the whole text.
    if (i != text.size())
        return std::nullopt;

    // Integer part and fraction part around the (shifted) point.
    std::string integer;
    std::string fraction;
    // When the point lies at or before the first digit, every digit belongs to the fraction,
    // padded in front with zeros. "5e-1" gives fraction "5" and an empty integer part, which later
    // becomes "0".
    if (pointAt <= 0) {
        fraction = std::string(size_t(-pointAt), '0') + digits;
    } else if (pointAt >= qsizetype(digits.size())) {
        integer = digits + std::string(size_t(pointAt - qsizetype(digits.size())), '0');
    } else {
        integer = digits.substr(0, size_t(pointAt));
        fraction = digits.substr(size_t(pointAt));
    }
    // std::min guards the npos returned for all-zero text. "007" becomes "7", and "000" becomes
    // empty and then "0".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.empty())
        integer = "0";

    // Compare the fraction with one half.
    int versusHalf = -1;
    if (!fraction.empty()) {
        if (fraction[0] > '5') {
            versusHalf = 1;
        } else if (fraction[0] == '5') {
            versusHalf = fraction.find_first_not_of('0', 1) == std::string::npos ? 0 : 1;
        }
    }
    // Ties go to the even neighbour, so only the last integer digit decides. "2.5" gives 2, "3.5"
    // gives 4, "0.5" gives 0, and "2.51" gives 3.
    const bool odd = (integer.back() - '0') % 2 == 1;
    if (versusHalf > 0 || (versusHalf == 0 && odd)) {
        // Add one to the digit string.
        size_t k = integer.size();
        while (k > 0 && integer[k - 1] == '9')
            integer[--k] = '0';
        if (k == 0)
            integer.insert(integer.begin(), '1');
        else
            ++integer[k - 1];
    }
    // The sign is dropped when the result is zero, so "-0.4" gives "0" rather than "-0". "-2.5"
    // gives "-2".
    if (negative && integer != "0")
        integer.insert(integer.begin(), '-');
    return QString::fromStdString(integer);
}

} // namespace larkspool::dataprep
