#!/usr/bin/env python3
"""Checks that every #include of the programs' code runs down the layers.

    check_layers.py ROOT

The layers, bottom up: core, then common/ (what both programs share), then
the hook library beside the tray program's window layer (tray/ui), then
tray/app, tray/config, tray/weather, then tray/panel beside tray/dialogs and
tray/clocks, and tray/shell on top. A file may include its own layer and the layers below it,
never a higher one nor a sibling (panel, dialogs and clocks, hook and the
tray program). Includes of the project name their folder ("ui/window.h",
"common/win_handles.h"). The core, and the portable weather code (the files
of tray/weather that say "Portable: no platform headers."), include no
platform header; of the core, only the platform's own files (*_win.cpp) do.

Prints one line per offending include and exits 1 when there is any.
"""
import os
import re
import sys

# The layers a file of each layer may include.
BELOW = {
    'core': set(),
    'common': {'core'},
    'hook': {'core', 'common'},
    'ui': {'core', 'common', 'res'},
    'app': {'core', 'common', 'res', 'ui'},
    'config': {'core', 'common', 'res', 'ui', 'app'},
    'weather_core': {'core'},
    'weather': {'core', 'common', 'res', 'ui', 'app', 'config', 'weather_core'},
    'panel': {'core', 'common', 'res', 'ui', 'app', 'config', 'weather_core', 'weather'},
    'dialogs': {'core', 'common', 'res', 'ui', 'app', 'config', 'weather_core', 'weather'},
    'clocks': {'core', 'common', 'res', 'ui', 'app', 'config', 'weather_core', 'weather'},
    'shell': {'core', 'common', 'res', 'ui', 'app', 'config', 'weather_core', 'weather', 'panel', 'dialogs', 'clocks'},
}
# Where each layer lives, and the folder its includes name.
FOLDERS = {
    'core': 'core', 'common': 'common', 'hook': 'hook', 'res': 'res',
    'ui': 'tray/ui', 'app': 'tray/app', 'config': 'tray/config', 'weather': 'tray/weather',
    'panel': 'tray/panel', 'dialogs': 'tray/dialogs', 'clocks': 'tray/clocks', 'shell': 'tray/shell',
}
CHECKED = ['core', 'common', 'hook', 'tray/ui', 'tray/app', 'tray/config', 'tray/weather', 'tray/panel',
           'tray/dialogs', 'tray/clocks', 'tray/shell']
# Made by the build into the layer's own generated folder.
GENERATED = {'core': {'calendar_data.h'}, 'weather_core': {'city_coords_table.inc'}}
PORTABLE_MARK = 'Portable: no platform headers.'
STANDARD = set('''algorithm any array atomic bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits clocale
cmath codecvt complex condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar
cwchar cwctype deque exception filesystem forward_list fstream functional future initializer_list iomanip ios iosfwd
iostream istream iterator limits list locale map memory memory_resource mutex new numeric optional ostream queue random
ratio regex scoped_allocator set shared_mutex sstream stack stdexcept streambuf string string_view system_error thread
tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector'''.split())
PORTABLE_LIBRARIES = {'nlohmann/json.hpp'}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def portable(path):
    with open(path, encoding='utf-8') as f:
        return PORTABLE_MARK in f.read()


def layer_of(root, rel):
    for layer, folder in FOLDERS.items():
        if rel.startswith(folder + '/'):
            if layer == 'weather' and portable(os.path.join(root, rel)):
                return 'weather_core'
            return layer
    return None


def check_file(root, rel):
    layer = layer_of(root, rel)
    no_platform = layer == 'weather_core' or (layer == 'core' and not rel.endswith('_win.cpp'))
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
        if target_layer == 'weather' and portable(os.path.join(root, target)):
            target_layer = 'weather_core'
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
