#!/usr/bin/env bash
# Writes host/corvain_app.order, the order in which the program's library lays out its functions: those that run
# from the start until the login screen has stood for two seconds first, then those that run from the login as demo
# until five seconds after it; then the library's named read-only data, without the long names of lambda types.
# Linked so (host/CMakeLists.txt), the code and data that start-up and the login touch lie on a few pages together
# instead of on pages all over the library.
# It runs the program of a built tree (BUILD_DIR, default build-rel) offscreen under valgrind's callgrind against
# the test server, logged in by bench_login's driver, and takes every function of the library that ran. Run it again
# when start-up or the login changed much; a stale list is harmless, as the linker skips names it does not know.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build-rel}"
out="${ORDER_FILE:-$top/host/corvain_app.order}"
"$top/scripts/setup.sh" valgrind
[ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target Corvain testserver bench_login_driver

work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$build/testserver/testserver" --port 0 >"$work/server.out" 2>&1 &
server=$!
for _ in $(seq 100); do
    grep -q 'REST .*, socket ' "$work/server.out" && break
    sleep 0.1
done
announced="$(grep -o 'REST [^,]*, socket [^ ]*' "$work/server.out" || true)"
[ -n "$announced" ] || { echo "code-order: the test server did not start" >&2; exit 1; }
rest="$(echo "$announced" | sed -E 's/REST ([^,]*), socket .*/\1/')"
socket="$(echo "$announced" | sed -E 's/.*, socket (.*)/\1/')"

# The driver's first key event ends the login screen's part: callgrind writes what ran until then to a file of its
# own, and what ran after it to later ones.
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_CACHE_HOME="$work/home/cache" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$build/lib/libbench_login_driver.so" \
    valgrind --tool=callgrind --demangle=no --dump-instr=no --dump-line=no --compress-pos=no \
    --dump-before='_ZN9QKeyEventC*' --callgrind-out-file="$work/callgrind.out" \
    "$build/host/Corvain" --rest "$rest" --socket "$socket" 2>"$work/program.err" \
    || { tail -20 "$work/program.err" >&2; exit 1; }
grep -q 'login-driver: after-login' "$work/program.err" \
    || { echo "code-order: the program did not get past the login" >&2; tail -20 "$work/program.err" >&2; exit 1; }

python3 - "$out" "$build/lib/libCorvainApp.so" "$work"/callgrind.out* <<'EOF'
import re, subprocess, sys

# The functions of the library that cost anything in one callgrind file.
def functions(path):
    objects, names, found = {}, {}, set()
    current_object = current_function = None
    def name(table, text):
        match = re.match(r'\((\d+)\)(?: (.*))?$', text)
        if not match:
            return text
        if match.group(2) is not None:
            table[match.group(1)] = match.group(2)
        return table.get(match.group(1))
    with open(path) as lines:
        for line in lines:
            if line.startswith('ob='):
                current_object = name(objects, line[3:].rstrip('\n'))
            elif line.startswith('cob='):
                name(objects, line[4:].rstrip('\n'))
            elif line.startswith('fn='):
                current_function = name(names, line[3:].rstrip('\n'))
                # Callgrind marks a function's recursive calls with a suffix ('2); code without a symbol has its
                # address as its name.
                current_function = re.sub(r"'\d+$", '', current_function)
                if current_object and current_object.endswith('/libCorvainApp.so') \
                        and not current_function.startswith('0x'):
                    found.add(current_function)
            elif line.startswith('cfn='):
                name(names, line[4:].rstrip('\n'))
    return found

def part(path):
    match = re.search(r'\.(\d+)$', path)
    return int(match.group(1)) if match else 1 << 30

# The library's named read-only data: all of it but the names of types, in its present order, then the names of
# types up to 100 bytes long, by name (which measured better than their present order). What is left, last, are the long names of lambdas and the templates around them
# (about 1 MB), which only RTTI of those types would read; they lay among the data that start-up reads.
def data(library):
    symbols = subprocess.run(['readelf', '-SW', '-sW', library], capture_output=True, text=True, check=True).stdout
    section = re.search(r'\s\.rodata\s+PROGBITS\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)', symbols)
    start, end = int(section.group(1), 16), int(section.group(1), 16) + int(section.group(2), 16)
    found = {}
    for line in symbols.splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[3] in ('OBJECT', 'NOTYPE') and start <= int(fields[1], 16) < end:
            found.setdefault(fields[7], (int(fields[1], 16), int(fields[2], 0)))
    named = sorted(found, key=lambda symbol: found[symbol][0])
    return [symbol for symbol in named if not symbol.startswith('_ZTS')] \
        + sorted(symbol for symbol in named if symbol.startswith('_ZTS') and found[symbol][1] <= 100)

output, library, paths = sys.argv[1], sys.argv[2], sorted(sys.argv[3:], key=part)
seen, order = set(), []
for index, path in enumerate(paths):
    # The first file is the login screen's part; every later one belongs to the login and after.
    fresh = sorted(functions(path) - seen)
    seen.update(fresh)
    order.append(fresh)
    if index == 0:
        order.append(['# from the login on'])
with open(output, 'w') as file:
    file.write('# The functions of libCorvainApp that run until the login screen stands, then those of the login as\n'
               '# demo until five seconds after it, in the order the library lays them out; written by\n'
               '# scripts/code-order.sh. After them the read-only data that goes before the long names of lambda\n'
               '# types.\n')
    for names in order:
        for function in names:
            file.write(function + '\n')
    file.write('# read-only data\n')
    for symbol in data(library):
        file.write(symbol + '\n')
print(f'code-order: {len(seen)} functions, {len(order[0])} of them before the login, written to {output}')
EOF
