// A generator of small BASIC programs that end: loops count to small constants with variables
// of their own, functions call only functions defined before them, and whole values are copied
// (which may double them) and texts joined to themselves only where a statement runs once.
#include "tests/programs/ProgramGenerator.h"

#include <string>
#include <vector>

namespace programs {

namespace {

// splitmix64, so that a seed gives the same numbers wherever the tests run.
class CRandom {
public:
    explicit CRandom(std::uint64_t seed) : state(seed) {}
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    bool Chance(int percent) { return Below(100) < percent; }
    const std::string& Pick(const std::vector<std::string>& choices) {
        return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
    }

private:
    std::uint64_t Next() {
        std::uint64_t z = state += 0x9e3779b97f4a7c15u;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    std::uint64_t state;
};

struct SFunction {
    std::string name;
    std::vector<bool> byReference;  // per parameter
};

class CGenerator {
public:
    explicit CGenerator(std::uint64_t seed) : random(seed) {}

    std::string Program() {
        const int functionCount = random.Below(4);
        for (int k = 0; k < functionCount; ++k) Function("f" + std::to_string(k));
        variables = {"a", "b", "c", "$g", "$h"};
        readable = variables;
        for (const std::string& name : variables) Line(name + " = " + Literal());
        Statements(12 + random.Below(14), 0);
        for (const std::string& name : variables) Line("print(" + Dump(name) + ")");
        return text;
    }

private:
    void Function(const std::string& name) {
        SFunction function{name, {}};
        const int parameters = 1 + random.Below(3);
        std::string header;
        variables = {"t", "$g", "$h"};
        for (int p = 0; p < parameters; ++p) {
            const std::string parameter = "p" + std::to_string(p);
            function.byReference.push_back(random.Chance(50));
            header += (p ? ", " : "") + parameter + (function.byReference.back() ? " BYREF" : "");
            variables.push_back(parameter);
        }
        readable = variables;
        Line("FUNCTION " + name + "(" + header + ")");
        ++indent;
        Line("t = " + Literal());
        inFunction = true;
        Statements(3 + random.Below(6), 0);
        Line(name + " = " + Expression(2));
        inFunction = false;
        --indent;
        Line("END FUNCTION");
        functions.push_back(function);
    }

    void Statements(int count, int depth) {
        for (int k = 0; k < count; ++k) Statement(depth);
    }

    void Statement(int depth) {
        const int kind = random.Below(depth < 2 ? 14 : 9);
        switch (kind) {
            case 0:
            case 1:
                Line(Place() + " = " + Expression(2));
                break;
            case 2:
                RecordUpdate();
                break;
            case 3:
                Line("print(" + Expression(2) + ")");
                break;
            case 4:
                if (!Repeats()) {
                    WholeCopy();
                } else {
                    Line(Place() + " = " + Place() + " & " + Literal());
                }
                break;
            case 5:
                if (!functions.empty()) {
                    Line(Call());
                } else {
                    Line(Place() + " = " + Place());
                }
                break;
            case 6:
                if (loops > 0 && random.Chance(30)) {
                    Line("IF " + Expression(1) + " THEN");
                    Line("  EXIT " + loopKinds.back());
                    Line("END IF");
                } else {
                    Line(Place() + " = " + Place() + " + " + Literal());
                }
                break;
            case 7:
                if (random.Chance(50))
                    FillList();
                else
                    FillGrid();
                break;
            case 8:
                if (random.Chance(50))
                    GrowAfterWalk();
                else
                    PrintList();
                break;
            case 9:
            case 10:
                If(depth);
                break;
            case 11:
            case 12:
                For(depth);
                break;
            default:
                While(depth);
                break;
        }
    }

    // A whole value copied: often into a member or item of itself, or of its own member.
    void WholeCopy() {
        const std::string& name = random.Pick(variables);
        switch (random.Below(6)) {
            case 0:
                Line(name + ".m = " + name);
                break;
            case 1:
                Line(name + "[" + Key() + "] = " + name);
                break;
            case 2:
                Line(name + ".m.n = " + name + ".m");
                break;
            case 3:
                Line(name + "[1][2] = " + name + "[1]");
                break;
            case 4:
                Line(Place() + " = " + Place() + " & " + Place());
                break;
            default:
                Line(Place() + " = " + Place());
                break;
        }
    }

    // Members of one item read and set one after the other, as a game moves the records of an
    // array; the key may be a loop counter, or a BYREF parameter that names one of the members.
    void RecordUpdate() {
        const std::string item = random.Pick(variables) + "[" + Key() + "]";
        Line(item + ".m = " + item + ".m + " + item + ".n");
        Line(item + ".n = " + item + ".m - " + Expression(1));
    }

    // What a child's lists and grids do. A list filled in a loop at dense or sparse keys (whole,
    // fractional, negative, huge or text), or a grid row by row.
    void FillList() {
        const std::string counter = NewCounter();
        Line("FOR " + counter + " = 1 TO " + std::to_string(4 + random.Below(17)));
        Line("  " + random.Pick(variables) + "[" + ListKey(counter) + "] = " + counter + " * 2");
        Line("NEXT");
    }

    void FillGrid() {
        const std::string grid = random.Pick(variables);
        const std::string row = NewCounter();
        const std::string column = NewCounter();
        Line("FOR " + row + " = 0 TO " + std::to_string(1 + random.Below(4)));
        Line("  FOR " + column + " = 0 TO " + std::to_string(1 + random.Below(4)));
        Line("    " + grid + "[" + row + "][" + column + "] = " + row + " * 10 + " + column);
        Line("  NEXT");
        Line("NEXT");
    }

    // A walk of a list (a copy, a copy passed to a function, a comparison), then a read or a
    // set at a key that the array part may grow to take, then a walk again.
    void GrowAfterWalk() {
        const std::string& list = random.Pick(variables);
        const std::string& copy = random.Pick(variables);
        if (!functions.empty() && random.Chance(30))
            Line("print(" + Call() + ")");
        else
            Line(copy + " = " + list);
        static const std::vector<std::string> growingKeys = {"17", "20", "30", "51", "61"};
        const std::string item = list + "[" + random.Pick(growingKeys) + "]";
        Line(random.Chance(50) ? "print(" + item + ")" : item + " = " + Literal());
        Line("print(Equal(" + list + ", " + copy + "))");
        if (random.Chance(50)) Line(copy + " = " + list);
    }

    // Every item of a list at the keys a fill uses, joined into one text (reading makes the
    // items that are missing).
    void PrintList() {
        const std::string& list = random.Pick(variables);
        const std::string counter = NewCounter();
        const std::string joined = "j" + std::to_string(counters++);
        Line(joined + " = \"\"");
        Line("FOR " + counter + " = 0 TO 21");
        Line("  " + joined + " = " + joined + " & \",\" & " + list + "[" + ListKey(counter) + "]");
        Line("NEXT");
        Line("print(" + joined + ")");
    }

    // A key made from a counter, as lists and tables use them.
    std::string ListKey(const std::string& counter) {
        static const std::vector<std::string> shapes = {"#",     "# * 3",    "# * 7 + 1",         "# + 0.5",
                                                        "-#",    "# * 1000", "# + 0.00000000001", "\"k\" & #",
                                                        "# - 5", "# * 3 + 2"};
        std::string key = random.Pick(shapes);
        for (std::size_t at = key.find('#'); at != std::string::npos; at = key.find('#')) key.replace(at, 1, counter);
        return key;
    }

    // A counter of a loop that statements may read once it ran.
    std::string NewCounter() {
        std::string counter = "i" + std::to_string(counters++);
        readable.push_back(counter);
        return counter;
    }

    void If(int depth) {
        Line("IF " + Expression(2) + " THEN");
        Block(depth);
        if (random.Chance(40)) {
            Line("ELSEIF " + Expression(2) + " THEN");
            Block(depth);
        }
        if (random.Chance(50)) {
            Line("ELSE");
            Block(depth);
        }
        Line("END IF");
    }

    void For(int depth) {
        const std::string counter = NewCounter();
        std::string range;
        switch (random.Below(4)) {
            case 0:
                range = "1 TO 3";
                break;
            case 1:
                range = "3 TO 1 STEP -1";
                break;
            case 2:
                range = "0 TO 5 STEP 2";
                break;
            default: {
                const std::string step = "s" + std::to_string(counters++);
                Line(step + " = " + std::to_string(1 + random.Below(2)));
                readable.push_back(step);
                range = "1 TO 4 STEP " + step;
                break;
            }
        }
        Line("FOR " + counter + " = " + range);
        Loop("FOR", depth);
        Line("NEXT");
    }

    void While(int depth) {
        const std::string counter = "w" + std::to_string(counters++);
        Line(counter + " = 0");
        Line("WHILE " + counter + " < " + std::to_string(1 + random.Below(3)));
        readable.push_back(counter);
        ++indent;
        Line(counter + " = " + counter + " + 1");
        --indent;
        Loop("WHILE", depth);
        Line("WEND");
    }

    void Loop(const std::string& kind, int depth) {
        ++loops;
        loopKinds.push_back(kind);
        Block(depth);
        loopKinds.pop_back();
        --loops;
    }

    void Block(int depth) {
        ++indent;
        Statements(1 + random.Below(3), depth + 1);
        --indent;
    }

    // A call of a function defined earlier: a place for a BYREF parameter (so that one value
    // may go in twice under two names), an expression or a whole variable for the others.
    std::string Call() {
        const SFunction& function =
            functions[static_cast<std::size_t>(random.Below(static_cast<int>(functions.size())))];
        std::string call = function.name + "(";
        for (std::size_t p = 0; p < function.byReference.size(); ++p)
            call += (p ? ", " : "") + (function.byReference[p] ? Place()
                                       : random.Chance(30)     ? random.Pick(variables)
                                                               : Expression(1));
        return call + ")";
    }

    std::string Expression(int depth) {
        const int kind = random.Below(depth > 0 ? 11 : 4);
        switch (kind) {
            case 0:
            case 1:
                return Literal();
            case 2:
            case 3:
                return random.Chance(30) ? Place() : random.Pick(readable);
            case 4:
                return "(NOT " + Expression(depth - 1) + ")";
            case 5:
                if (!functions.empty() && random.Chance(50)) return Call();
                return "-(" + Expression(depth - 1) + ")";
            case 6:
                return "Equal(" + Place() + ", " + Place() + ")";
            default: {
                static const std::vector<std::string> operators = {"+",  "-", "*", "/",  "%",  "^",   "&", "=",
                                                                   "<>", "<", ">", "<=", ">=", "AND", "OR"};
                std::string op = random.Pick(operators);
                // A text joined to itself in a loop would double at every pass.
                if (op == "&" && Repeats()) return "(" + Expression(depth - 1) + " & " + Literal() + ")";
                return "(" + Expression(depth - 1) + " " + op + " " + Expression(depth - 1) + ")";
            }
        }
    }

    std::string Literal() {
        static const std::vector<std::string> literals = {"0",  "1",     "2",     "3",    "-1",    "0.5",
                                                          "10", "\"a\"", "\"b\"", "\"\"", "\"1\"", "\"x y\""};
        return random.Pick(literals);
    }

    std::string Key() {
        static const std::vector<std::string> keys = {"1", "2", "\"k\""};
        if (random.Chance(25)) return random.Pick(readable);
        return random.Pick(keys);
    }

    // A variable, or a member or item of one, one or two levels down.
    std::string Place() {
        std::string place = random.Pick(variables);
        const int levels = random.Below(3);
        for (int level = 0; level < levels; ++level)
            place += random.Chance(50) ? (random.Chance(50) ? ".m" : ".n") : "[" + Key() + "]";
        return place;
    }

    // The value's scalar and those of the members and items the programs make.
    static std::string Dump(const std::string& name) {
        std::string dump = name;
        for (const char* path : {".m", ".n", "[1]", "[2]", "[\"k\"]", ".m.m", ".m.n", "[1][1]", "[1][2]", ".m.m.m"})
            dump += " & \"|\" & " + name + path;
        return dump;
    }

    // Whether the statement may run many times: in a loop, or in a function (called in one).
    bool Repeats() const { return loops > 0 || inFunction; }

    void Line(const std::string& line) { text += std::string(static_cast<std::size_t>(indent) * 2, ' ') + line + "\n"; }

    CRandom random;
    std::string text;
    int indent = 0;
    int loops = 0;
    bool inFunction = false;
    int counters = 0;
    std::vector<std::string> loopKinds;
    std::vector<std::string> variables;  // those a statement may set
    std::vector<std::string> readable;   // those and the loop counters and steps
    std::vector<SFunction> functions;
};

}  // namespace

std::string GenerateProgram(std::uint64_t seed) {
    return CGenerator(seed).Program();
}

}  // namespace programs
