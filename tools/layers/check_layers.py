#!/usr/bin/env python3
"""Checks that every #include of the programs' code runs down the layers.

    check_layers.py ROOT

The layers, bottom up: the portable core/ and weather/ (the weather readers,
records and matching, on top of the core); then protocol/ (every name that
crosses between the programs and every name the product shows the system),
win/ (the Win32 kit, which may use those names) and face/ (the clock face
both programs draw); then the hook library beside the tray
program's window layer (tray/ui); then tray/app, tray/config, tray/online,
then tray/panel beside tray/dialogs and tray/clocks, and tray/shell on top.
A file may include its own layer and the layers below it, never a higher one
nor a sibling (panel, dialogs and clocks; hook and the tray program).
Includes of the project name their folder ("ui/window.h", "win/handles.h").
The core and the weather layer include no platform header; of the core, only
the platform's own files (*_win.cpp) do.

Prints one line per offending include and exits 1 when there is any.
"""
import os
import re
import sys

# The layers a file of each layer may include.
SHARED = {'core', 'weather', 'win', 'protocol', 'face', 'res'}
BELOW = {
    'core': set(),
    'weather': {'core'},
    'win': {'core', 'protocol'},
    'protocol': {'core'},
    'face': {'core', 'win', 'protocol'},
    'hook': {'core', 'win', 'protocol', 'face'},
    'ui': SHARED,
    'app': SHARED | {'ui'},
    'config': SHARED | {'ui', 'app'},
    'online': SHARED | {'ui', 'app', 'config'},
    'panel': SHARED | {'ui', 'app', 'config', 'online'},
    'dialogs': SHARED | {'ui', 'app', 'config', 'online'},
    'clocks': SHARED | {'ui', 'app', 'config', 'online'},
    'shell': SHARED | {'ui', 'app', 'config', 'online', 'panel', 'dialogs', 'clocks'},
}
# Where each layer lives, and the folder its includes name.
FOLDERS = {
    'core': 'core', 'weather': 'weather', 'win': 'win', 'protocol': 'protocol', 'face': 'face', 'hook': 'hook',
    'res': 'res', 'ui': 'tray/ui', 'app': 'tray/app', 'config': 'tray/config', 'online': 'tray/online',
    'panel': 'tray/panel', 'dialogs': 'tray/dialogs', 'clocks': 'tray/clocks', 'shell': 'tray/shell',
}
CHECKED = [f for l, f in FOLDERS.items() if l != 'res']
# The layers that include no platform header.
PORTABLE = {'core', 'weather'}
# Made by the build into the layer's own generated folder.
GENERATED = {'core': {'calendar_data.h'}, 'weather': {'city_coords_table.inc'}}
STANDARD = set('''algorithm any array atomic bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits clocale
cmath codecvt complex condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar
cwchar cwctype deque exception filesystem forward_list fstream functional future initializer_list iomanip ios iosfwd
iostream istream iterator limits list locale map memory memory_resource mutex new numeric optional ostream queue random
ratio regex scoped_allocator set shared_mutex sstream stack stdexcept streambuf string string_view system_error thread
tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector'''.split())
PORTABLE_LIBRARIES = {'nlohmann/json.hpp'}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    for layer, folder in FOLDERS.items():
        if rel.startswith(folder + '/'):
            return layer
    return None


def check_file(root, rel):
    layer = layer_of(rel)
    no_platform = layer in PORTABLE and not (layer == 'core' and rel.endswith('_win.cpp'))
    problems = []
    with open(os.path.join(root, rel), encoding='utf-8') as f:
        lines = f.read().split('\n')
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        angle, name = m.group(1) == '<', m.group(2)
        where = f'{rel}:{number}: #include {"<" if angle else chr(34)}{name}{">" if angle else chr(34)}'
        if angle:
            if no_platform and name not in STANDARD and name not in PORTABLE_LIBRARIES:
                problems.append(f'{where}: the {layer} layer includes no platform header')
            continue
        if '/' not in name:
            if name not in GENERATED.get(layer, set()):
                problems.append(f'{where}: an include names its folder ("{FOLDERS[layer].split("/")[-1]}/{name}")')
            continue
        folder = name.split('/')[0]
        target_layer = next((l for l, f in FOLDERS.items() if f.split('/')[-1] == folder), None)
        target = os.path.join(FOLDERS[target_layer], name[len(folder) + 1:]) if target_layer else None
        if not target or not os.path.isfile(os.path.join(root, target)):
            problems.append(f'{where}: no such file of the project')
            continue
        if target_layer != layer and target_layer not in BELOW[layer]:
            problems.append(f'{where}: the {layer} layer may not include the {target_layer} layer')
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    problems = []
    for top in CHECKED:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(('.h', '.cpp')):
                    rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/')
                    problems.extend(check_file(root, rel))
    for p in problems:
        print(p)
    if problems:
        print(f'layer check: {len(problems)} include(s) break the layers', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
