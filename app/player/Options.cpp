/*
 * Turns the argument list into an Options struct in one pass from left to right, stopping at the
 * first error. For each argument the table says whether a value follows and of what kind. The
 * general checks for that kind run first, then the chain of names applies the option's own limits
 * and stores the result. Rules between options wait until the loop is done, since the order on the
 * command line is free. A repeated option keeps its last value.
 */
#include "player/Options.h"

#include <cctype>
#include <cmath>

#include "player/Value.h"

namespace player {

namespace {

// The kind of value an option takes. Number may have a fraction, Count is whole from 0 to 1e9,
// Seed is whole and fits 32 bits, Text must not be empty.
enum class Arg { None, Text, Number, Count, Seed };

struct OptionDef {
    const char* name;
    Arg arg;
};

// A new option needs an entry here and a branch in parseOptions: without the entry it is unknown,
// without the branch it is accepted and then ignored.
constexpr OptionDef kOptions[] = {
    {.name = "--headless", .arg = Arg::None},
    {.name = "--help", .arg = Arg::None},
    {.name = "--script", .arg = Arg::Text},
    {.name = "--trace", .arg = Arg::Text},
    {.name = "--data-dir", .arg = Arg::Text},
    {.name = "--assets", .arg = Arg::Text},
    {.name = "--lang", .arg = Arg::Text},
    {.name = "--banner-scale", .arg = Arg::Number},
    {.name = "--seed", .arg = Arg::Seed},
    {.name = "--texture-budget", .arg = Arg::Count},
    {.name = "--missing-java-methods", .arg = Arg::Text},
    {.name = "--java-activity", .arg = Arg::Text},
    {.name = "--monkey", .arg = Arg::Count},
    {.name = "--guided", .arg = Arg::None},
    {.name = "--record", .arg = Arg::Text},
    {.name = "--demo", .arg = Arg::Text},
};

// Bytes that fit a 32-bit size (the web build's) once multiplied out.
constexpr int kMaxTextureBudgetMiB = 4095;

const OptionDef* findOption(const std::string& name) {
    for (const auto& o : kOptions) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

// Exactly two lower-case letters, so "EN" and "eng" both fail. The casts matter because
// std::islower is undefined for negative char values.
bool isLanguageCode(const std::string& s) {
    return s.size() == 2 && std::islower(static_cast<unsigned char>(s[0])) &&
           std::islower(static_cast<unsigned char>(s[1]));
}

}  // namespace

std::string usage() {
    return "usage: quillane [--headless] [--script FILE|-] [--trace FILE] [--data-dir DIR]\n"
           "                [--assets DIR] [--lang CODE] [--banner-scale F] [--seed N]\n"
           "                [--missing-java-methods all|NAME,...] [--java-activity jvm:CLASSPATH]\n"
           "                [--texture-budget MIB] [--record FILE]\n"
           "       quillane --headless --monkey N [--guided] [--seed S] [options]\n"
           "       quillane --headless --demo DIR [options]\n"
           "Without --headless the game opens a window; with no display it runs the demo tour\n"
           "headless and says where the pictures went. Scripts, the monkey and the demo always\n"
           "run headless. Exit status: 0 passed, 1 an expectation failed, 2 bad command line or\n"
           "script.\n";
}

// When error is set, options still holds whatever was stored before it, so error has to be looked
// at first.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits "--name=value" at the first '=', so the value may contain more of them. Text that
        // does not begin with "--" stays whole and is reported below as unknown.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            // Cut after the value was copied out, because the copy reads from name.
            name.resize(eq);
        }
        const OptionDef* def = findOption(name);
        if (!def) {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
        std::string value;
        if (def->arg != Arg::None) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Steps i past the value, so the loop does not take it for an option of its own.
                value = args[++i];
            } else {
                r.error = name + " needs a value";
                return r;
            }
        } else if (inlineValue) {
            r.error = name + " takes no value";
            return r;
        }
        // Most likely the value was left out and the next option taken for it.
        if (def->arg != Arg::None && value.rfind("--", 0) == 0) {
            r.error = name + ": '" + value + "' is an option, not a value (name a file " +
                      "starting with -- as ./" + value + ")";
            return r;
        }
        // Parsed for every option, though text options ignore the result. A value such as "-5"
        // gets this far, since it starts with a single dash, and is refused by the range checks.
        const auto number = parseNumber(value);
        const bool whole = number && *number == std::floor(*number);
        if (def->arg == Arg::Number && !number) {
            r.error = name + ": '" + value + "' is not a number";
            return r;
        }
        // whole is false when nothing was parsed, so *number is read only when there is one. The
        // upper limit of 1e9 keeps the later casts to int in range.
        if (def->arg == Arg::Count && (!whole || *number < 0 || *number > 1e9)) {
            r.error = name + ": '" + value + "' is not a count";
            return r;
        }
        if (def->arg == Arg::Seed && (!whole || *number < 0 || *number > 4294967295.0)) {
            r.error = name + ": '" + value + "' is not a seed (0 to 4294967295)";
            return r;
        }
        // Reached by "--trace=" or by an empty argument; an empty string in Options means the
        // option was not given.
        if (def->arg == Arg::Text && value.empty()) {
            r.error = name + " needs a value";
            return r;
        }

        // The branches below use *number without a check, relying on the checks above for their
        // kind.
        if (name == "--headless") {
            o.headless = true;
        } else if (name == "--help") {
            o.help = true;
        } else if (name == "--script") {
            o.script = value;
        } else if (name == "--trace") {
            o.trace = value;
        } else if (name == "--data-dir") {
            o.dataDir = value;
        } else if (name == "--assets") {
            o.assets = value;
        } else if (name == "--lang") {
            if (!isLanguageCode(value)) {
                r.error = "--lang: '" + value + "' is not a two-letter language code";
                return r;
            }
            o.lang = value;
        } else if (name == "--banner-scale") {
            // What the activity may answer: a factor in (0, 1], 1 meaning "not known yet";
            // checked as the float the game uses, where a tiny factor becomes 0.
            const auto factor = static_cast<float>(*number);
            // isnormal turns away 0 and the subnormal floats: 1e-50 becomes 0 as a float and is
            // refused, while 1.00000001 rounds to 1 and passes.
            if (!(std::isnormal(factor) && factor > 0 && factor <= 1)) {
                r.error = "--banner-scale: '" + value + "' is not a factor in (0, 1]";
                return r;
            }
            o.bannerScale = factor;
        } else if (name == "--texture-budget") {
            // 4095 MiB is 4293918720 bytes, just under 2^32; 4096 MiB would be 2^32 exactly and
            // wrap to 0 in a 32-bit size.
            if (*number > kMaxTextureBudgetMiB) {
                r.error = "--texture-budget: '" + value + "' is not a budget in MiB (0 to " +
                          std::to_string(kMaxTextureBudgetMiB) + ")";
                return r;
            }
            o.textureBudgetMiB = static_cast<int>(*number);
        } else if (name == "--seed") {
            o.seed = static_cast<uint32_t>(*number);
        } else if (name == "--missing-java-methods") {
            o.missingJavaMethods = value;
        } else if (name == "--java-activity") {
            // A size of 4 is the bare prefix "jvm:" with no class path behind it.
            if (value.rfind("jvm:", 0) != 0 || value.size() == 4) {
                r.error = "--java-activity: expected jvm:CLASSPATH, not '" + value + "'";
                return r;
            }
            o.javaActivity = value;
        } else if (name == "--monkey") {
            o.monkey = static_cast<int>(*number);
        } else if (name == "--demo") {
            o.demo = value;
        } else if (name == "--guided") {
            o.guided = true;
        } else if (name == "--record") {
            o.record = value;
        }
    }
    // Counts how many of the three modes were asked for, each bool adding 0 or 1. "--monkey 0"
    // counts too, as the test is whether a value was given.
    const int modes = !o.script.empty() + o.monkey.has_value() + !o.demo.empty();
    if (modes > 1) {
        r.error = "--script, --monkey and --demo exclude one another";
    } else if (o.guided && !o.monkey) {
        r.error = "--guided goes with --monkey N";
    } else if (!o.record.empty() && (modes > 0 || o.headless)) {
        r.error =
            "--record records the window: it goes without --headless, --script, --monkey "
            "and --demo";
    } else if (o.headless && modes == 0 && !o.help) {
        // --help lifts this rule alone; the conflicts above are reported even when help was asked
        // for.
        r.error = "--headless needs --script FILE, --monkey N or --demo DIR";
    }
    return r;
}

}  // namespace player
