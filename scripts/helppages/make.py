#!/usr/bin/env python3
"""Writes the help page of every built-in function (help/<Name>.html) and the list of them by
group in help/index.html, from the block files beside this script and the declarations in
compiler/BuiltinDeclarations.cpp. Run it after changing a block file; commit its output.
With --check it writes nothing and fails when a committed page differs from what it would write.

One block file per group, <group>.txt, its blocks in the order of the group's list in the index.
A block: "== Name", then "does:", "param: name | text" (one per parameter, in order), "result:",
"more:" (optional, may repeat), "example:" up to "end", "see:" (names of other pages), "sample:"
(optional). Text may hold <b>, <i> and <code> markup; lines starting with "#" are comments.

    python3 scripts/helppages/make.py [--check]
"""
import html
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
HELP = ROOT / "help"
DECLARATIONS = ROOT / "compiler" / "BuiltinDeclarations.cpp"

# The groups of the index, in order, with their headings: the groups in which the compiler declares
# the built-ins (compiler/BuiltinDeclarations.cpp) and the runtime registers them
# (runtime/BuiltinGroups.h).
GROUPS = [
    ("drawing", "Colours, fonts and lines"),
    ("shapes", "Shapes"),
    ("images", "Pictures and text"),
    ("screen", "The screen"),
    ("store", "Keeping values between runs"),
    ("files", "Files"),
    ("window", "The window"),
    ("sound", "Sound"),
    ("maths", "Mathematics"),
    ("text", "Texts"),
    ("arrays", "Arrays"),
    ("time", "Time"),
    ("conversion", "Changing values, finding points"),
    ("tests", "What is in a value?"),
    ("events", "Events"),
]

# Link texts of the language's topic pages, where a page's key is no built-in name.
TOPIC_TITLES = {"array": "Arrays", "expression": "Expressions", "function": "Functions", "operator": "Operators",
                "resource": "Resources", "value": "Values", "variable": "Variables"}

INDEX_BEGIN = "<!-- built-in functions begin -->"
INDEX_END = "<!-- built-in functions end -->"


def read_declarations():
    """Name -> (declaration, parameter names) in table order."""
    found = re.findall(r'"function (\w+)\(([^)]*)\)"', DECLARATIONS.read_text())
    return {name: (f"function {name}({params})", [p.strip() for p in params.split(",") if p.strip()])
            for name, params in found}


def read_blocks():
    blocks = []
    block = None
    in_example = False
    stray = {path.stem for path in HERE.glob("*.txt")} - set(dict(GROUPS))
    if stray:
        sys.exit(f"block files of no group: {sorted(stray)}")
    for group, _ in GROUPS:
        path = HERE / f"{group}.txt"
        for line in path.read_text().splitlines():
            if in_example:
                if line == "end":
                    in_example = False
                else:
                    block["example"].append(line)
                continue
            if line.startswith("#") or not line.strip():
                continue
            if line.startswith("== "):
                block = {"name": line[3:].strip(), "params": [], "more": [], "example": [], "see": [],
                         "sample": None, "result": None, "group": group, "does": None}
                blocks.append(block)
                continue
            key, _, value = line.partition(":")
            value = value.strip()
            if key == "example":
                in_example = True
            elif key == "param":
                name, _, text = value.partition("|")
                block["params"].append((name.strip(), text.strip()))
            elif key == "more":
                block["more"].append(value)
            elif key == "see":
                block["see"] = [s.strip() for s in value.split(",")]
            elif key in ("does", "result", "sample"):
                block[key] = value
            else:
                sys.exit(f"{path.name}: unknown line: {line}")
    return blocks


def check(blocks, declarations):
    names = [b["name"] for b in blocks]
    missing = set(declarations) - set(names)
    extra = set(names) - set(declarations)
    if missing or extra or len(names) != len(set(names)):
        sys.exit(f"blocks do not match the declarations: missing {sorted(missing)}, extra {sorted(extra)}")
    for b in blocks:
        if [p for p, _ in b["params"]] != declarations[b["name"]][1]:
            sys.exit(f"{b['name']}: parameters differ from the declaration")
        if not b["does"] or not b["result"] or not b["example"]:
            sys.exit(f"{b['name']}: does, result and example are needed")


def link(name):
    return f'<a href="help:{name}">{html.escape(TOPIC_TITLES.get(name, name))}</a>'


def page(block, declaration, titles):
    name = block["name"]
    out = [
        "<html>",
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
        f"<title>{name}</title></head>",
        "<body>",
        f'<p><a href="help:index">Brambly Help</a> &gt; {html.escape(titles[block["group"]])}</p>',
        f"<h2>{name}</h2>",
        f"<p>{block['does']}</p>",
        f"<p><code>{html.escape(declaration)}</code></p>",
    ]
    if block["params"]:
        out.append("<h3>Parameters</h3>")
        out.append('<table cellspacing="0" cellpadding="3">')
        for param, text in block["params"]:
            out.append(f"<tr><td valign=\"top\"><b>{param}</b></td><td>{text}</td></tr>")
        out.append("</table>")
    out.append("<h3>Result</h3>")
    out.append(f"<p>{block['result']}</p>")
    for text in block["more"]:
        out.append(f"<p>{text}</p>")
    out.append("<h3>Example</h3>")
    out.append('<table width="100%" bgcolor="#f3f0e6" cellpadding="6"><tr><td>')
    out.append('<pre class="example">' + html.escape("\n".join(block["example"]), quote=False) + "</pre>")
    out.append("</td></tr></table>")
    if block["sample"]:
        out.append(f'<p>See it in a whole program: the sample <a href="sample:{block["sample"]}">'
                   f'{block["sample"]}</a>.</p>')
    out.append("<h3>See also</h3>")
    out.append("<p>" + ", ".join(link(s) for s in block["see"]) + "</p>")
    out.append("</body>")
    out.append("</html>")
    return "\n".join(out) + "\n"


def index_section(blocks, titles):
    out = [INDEX_BEGIN]
    for key, title in GROUPS:
        members = [b["name"] for b in blocks if b["group"] == key]
        out.append(f"<h3>{html.escape(title)}</h3>")
        out.append("<p>" + ", ".join(link(m) for m in members) + "</p>")
    out.append(INDEX_END)
    return "\n".join(out)


def main():
    only_check = "--check" in sys.argv[1:]
    declarations = read_declarations()
    blocks = read_blocks()
    check(blocks, declarations)
    titles = dict(GROUPS)
    pages = {HELP / f"{b['name']}.html": page(b, declarations[b["name"]][0], titles) for b in blocks}
    index = HELP / "index.html"
    text = index.read_text()
    begin, end = text.index(INDEX_BEGIN), text.index(INDEX_END) + len(INDEX_END)
    pages[index] = text[:begin] + index_section(blocks, titles) + text[end:]
    if only_check:
        stale = [path.name for path, text in pages.items() if not path.exists() or path.read_text() != text]
        if stale:
            sys.exit(f"help pages differ from scripts/helppages: {', '.join(stale)}; run make.py")
        return
    for path, text in pages.items():
        path.write_text(text, encoding="ascii")
    print(f"{len(blocks)} built-in pages written")


if __name__ == "__main__":
    main()
