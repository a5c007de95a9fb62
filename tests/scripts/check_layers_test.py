#!/usr/bin/env python3
"""scripts/check-layers on small source trees: a tree that keeps to its graph passes, and each kind of
fault fails it with a line naming the fault."""
import os
import subprocess
import sys
import tempfile

SCRIPT = sys.argv[1]

GRAPH = """
kx_add_area(taxes)
kx_add_area(pricing DEPENDS taxes)
kx_add_area(orders DEPENDS pricing)
kx_add_area(orderscreen DEPENDS orders)
"""

GOOD = {
    "db/db.h": "#pragma once\n",
    "common/money.h": '#include "db/db.h"\n',
    "taxes/line_taxes.h": '#include "common/money.h"\nnamespace kx::taxes\n{\nint rate();\n}\n',
    "pricing/price_engine.cpp": '#include "taxes/line_taxes.h"\n#include "price_engine.h"\n'
    "namespace kx::orders\n{\nclass OrderContext;\n}\nnamespace kx::pricing\n{\nint price() { return 1; }\n}\n",
    "orderscreen/ui/frmOrderEntry.cpp": '#include "taxes/line_taxes.h"\n#include "orders/x.h"\n',
    "orders/x.h": "namespace kx\n{\nclass Session;\nnamespace db\n{\nclass Database;\n}\n}\n",
    # A subfolder of an area keeps the area's namespace.
    "taxes/tobacco/otp_rates.h": '#include "common/money.h"\nnamespace kx::taxes\n{\nint otpRate();\n}\n',
}

CASES = [
    ("a wrong include", {"pricing/bad.cpp": '#include "orderscreen/ui/frmOrderEntry.h"\n'},
     None, "pricing/bad.cpp includes \"orderscreen/ui/frmOrderEntry.h\": pricing does not depend on orderscreen"),
    ("a layer including an area", {"common/bad.cpp": '#include "taxes/line_taxes.h"\n'},
     None, "common does not depend on taxes"),
    ("a cycle", {}, "kx_add_area(taxes DEPENDS orders)\nkx_add_area(pricing DEPENDS taxes)\n"
     "kx_add_area(orders DEPENDS pricing)\nkx_add_area(orderscreen DEPENDS orders)\n", "a cycle in the area graph"),
    ("an unknown area in the graph", {}, GRAPH + "kx_add_area(posting DEPENDS stock)\n",
     "depends on 'stock', which is no declared area"),
    ("an undeclared folder", {"einvoice/x12.cpp": "\n"}, None, "src/einvoice/ is neither a layer nor an area"),
    ("another area's namespace", {"pricing/y.cpp": "namespace kx::orders\n{\nint f() { return 0; }\n}\n"},
     None, "pricing/y.cpp defines names in namespace kx::orders, not kx::pricing"),
    ("the bare namespace", {"taxes/z.h": "namespace kx\n{\nstruct Rate {};\n}\n"},
     None, "taxes/z.h defines names in namespace kx, not kx::taxes"),
    ("a subfolder's own namespace",
     {"taxes/tobacco/w.cpp": "namespace kx::tobacco\n{\nint f() { return 0; }\n}\n"},
     None, "taxes/tobacco/w.cpp defines names in namespace kx::tobacco, not kx::taxes"),
]


def tree(root, files, graph):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(root, "CMakeLists.txt"), "w", encoding="utf-8") as f:
        f.write(graph)


def run(files, graph):
    with tempfile.TemporaryDirectory() as root:
        tree(root, files, graph)
        return subprocess.run([sys.executable, SCRIPT, "--src", root, "--matrix"], capture_output=True, text=True)


failures = []
ok = run(GOOD, GRAPH)
if ok.returncode != 0:
    failures.append("the good tree fails: " + ok.stderr)
elif "orderscreen" not in ok.stdout:
    failures.append("no matrix printed: " + ok.stdout)
for what, extra, graph, expected in CASES:
    r = run({**GOOD, **extra}, graph or GRAPH)
    if r.returncode == 0 or expected not in r.stderr:
        failures.append(f"{what}: exit {r.returncode}, said: {r.stderr.strip()}")
# The graph: printed bottom-up, held to the page between its markers, and rewritten there on request.
with tempfile.TemporaryDirectory() as root:
    src = os.path.join(root, "src")
    os.makedirs(src)
    tree(src, GOOD, GRAPH)
    doc = os.path.join(root, "architecture.md")

    def layers(*args):
        return subprocess.run([sys.executable, SCRIPT, "--src", src, *args], capture_output=True, text=True)

    graph = layers("--graph").stdout
    expected = ["- layer 1: areas that use no other area", "  - `taxes`", "- layer 2", "  - `pricing` uses taxes",
                "- layer 3", "  - `orders` uses pricing", "- layer 4", "  - `orderscreen` uses orders"]
    if [l for l in graph.splitlines() if not l.startswith("- below")] != expected:
        failures.append("--graph printed: " + graph)
    with open(doc, "w", encoding="utf-8") as f:
        f.write("# Page\n\n<!-- graph:begin -->\n- layer 1\n<!-- graph:end -->\n\nAfter.\n")
    r = layers("--doc", doc)
    if r.returncode == 0 or "differs from the kx_add_area lines" not in r.stderr:
        failures.append(f"a page that drifted: exit {r.returncode}, said: {r.stderr.strip()}")
    r = layers("--doc", doc, "--write-graph")
    with open(doc, encoding="utf-8") as f:
        page = f.read()
    if r.returncode != 0 or page != "# Page\n\n<!-- graph:begin -->\n" + graph + "<!-- graph:end -->\n\nAfter.\n":
        failures.append(f"--write-graph: exit {r.returncode}, page: {page}")
    if layers("--doc", doc).returncode != 0:
        failures.append("the rewritten page still fails")
    with open(doc, "w", encoding="utf-8") as f:
        f.write("# Page without the markers\n")
    r = layers("--doc", doc)
    if r.returncode == 0 or "lacks the lines <!-- graph:begin -->" not in r.stderr:
        failures.append(f"a page without markers: exit {r.returncode}, said: {r.stderr.strip()}")

for f in failures:
    print("FAILED: " + f)
sys.exit(1 if failures else 0)
