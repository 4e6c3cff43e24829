#!/usr/bin/env python3
"""Fails on the names clang-tidy's naming rule lets through: acronyms written in capitals inside a
name (getHP, buySE, UIID: write getHp, buySe, UiId), constants and enum values in capitals
(HP, SERVER_URL: write Hp, kServerUrl), and type words as suffixes (textObj, unitList, kShopStr,
buyProc: name what the thing is).

Reads the C++ of src/, tests/, bench/, fuzz/ and web/ and the generated header's template in
cmake/settings.cmake, leaving out comments and string literals (the game's texts and the stored
keys are not names). Names fixed from outside (the C libraries' NAME_... and Prefix_..., Box2D's
b2... and its methods) are allowed below.

Usage: check-names.py [ROOT]   (default: the checkout this script is in)
Prints every offending name once, with where it is first seen, how often, and a suggestion."""
import os, re, subprocess, sys

# Names from outside that keep their spelling. Names with an inner underscore (SDL_GetError,
# EXPECT_EQ, O_CREAT, BM_Frame) are the libraries' and are never checked.
ALLOWED = {
    'GetAABB', 'QueryAABB', 'GetFixtureList',  # Box2D's methods
    'LLVMFuzzerTestOneInput',  # libFuzzer's entry point
    'UTF8ToString', 'createObjectURL', 'revokeObjectURL',  # the browser's and Emscripten's
    'SHA256',  # OpenSSL's
}
ALLOWED_PREFIX = re.compile(r'^b2[A-Z]')  # Box2D's types
SUFFIX_WORDS = {'Obj', 'Objs', 'List', 'Lists', 'Str', 'Strs', 'Proc', 'Procs'}

TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/'  # comments
    r'|(?:u8|[uUL])?R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"'  # raw strings
    r'|(?:u8|[uUL])?"(?:\\.|[^"\\\n])*"|(?:u8|[uUL])?\'(?:\\.|[^\'\\\n])*\''  # literals
    r'|\.?\d(?:[\w\']|[eEpP][+-]|\.)*'  # numbers (0xFF, 1'000, 1e-3f)
    r'|(?P<name>[A-Za-z_]\w*)', re.S)
TEST_NAME = re.compile(r'\bTEST(?:_F|_P)?\s*\(\s*\w+\s*,\s*(\w+)')
TYPE = re.compile(r'\b(?:class|struct|enum(?:\s+class)?|using|namespace)\s+([A-Z][A-Z0-9_]+)\b')
ENUM = re.compile(r'\benum\b(?:\s+(?:class|struct))?(?:\s+\w+)?(?:\s*:\s*[\w:\s]+?)?\s*\{([^{}]*)\}')
CONST = re.compile(r'\b(?:constexpr|const)\b[^;{}()=]*?\b([A-Z][A-Z0-9_]+)\s*(?:=|;|\{|\[)')


def files(root):
    out = subprocess.run(['git', '-C', root, 'ls-files', 'src', 'tests', 'bench', 'fuzz', 'web'],
                         capture_output=True, text=True, check=True).stdout.split()
    return [f for f in out if f.endswith(('.h', '.cpp', '.hpp', '.cc', '.inc'))]


def code_of(text):
    """The text with comments and literals blanked, and its names with their offsets."""
    kept, names, last = [], [], 0
    for m in TOKEN.finditer(text):
        if m.group('name'):
            names.append((m.start(), m.group('name')))
            continue
        kept.append(text[last:m.start()])
        kept.append(re.sub(r'[^\n]', ' ', m.group(0)))
        last = m.end()
    kept.append(text[last:])
    return ''.join(kept), names


def words(name):
    return re.findall(r'[A-Z]+(?![a-z])|[A-Z]?[a-z0-9]+', name)


def camel_words(parts):
    return ''.join(p[:1].upper() + p[1:].lower() for p in parts)


def acronym_letters(name):
    """Capitals written in a row: a run followed by a lower-case letter ends in the next word's
    capital (ABoard, TheDPad are one-letter words), any other run is an acronym."""
    count = 0
    for m in re.finditer(r'[A-Z]{2,}', name):
        run = m.group(0)
        followed = m.end() < len(name) and name[m.end()].islower()
        count = max(count, len(run) - 1 if followed else len(run))
    return count


def suggest_case(name):
    core = name.strip('_')
    tail = name[len(name.rstrip('_')):]
    if re.fullmatch(r'[A-Z][A-Z0-9_]*', core):
        return camel_words([w for w in core.split('_') if w]) + tail
    out = re.sub(r'[A-Z]+(?=[A-Z][a-z])|[A-Z]{2,}',
                 lambda m: m.group(0)[0] + m.group(0)[1:].lower(), core)
    if name[0].islower():
        out = out[0].lower() + out[1:]
    return name[:len(name) - len(name.lstrip('_'))] + out + tail


def check(root):
    findings = {}  # name -> [where, count, reason, suggestion]

    def find(name, where, reason, suggestion):
        entry = findings.setdefault(name, [where, 0, reason, suggestion])
        entry[1] += 1

    sources = [(f, open(os.path.join(root, f), encoding='utf-8').read()) for f in files(root)]
    settings = os.path.join(root, 'cmake', 'settings.cmake')
    if os.path.exists(settings):
        text = open(settings, encoding='utf-8').read()
        m = re.search(r'CONTENT \[\[(.*?)\]\]', text, re.S)
        if m:
            sources.append(('cmake/settings.cmake', '\n' * text[:m.start(1)].count('\n') + m.group(1)))
    declared_caps, test_names = set(), set()
    parsed = []
    for path, text in sources:
        code, names = code_of(text)
        parsed.append((path, text, names))
        for body in ENUM.findall(code):
            for item in body.split(','):
                m = re.match(r'\s*([A-Za-z_]\w*)', item)
                if m and re.fullmatch(r'[A-Z][A-Z0-9_]+', m.group(1)):
                    declared_caps.add(m.group(1))
        declared_caps.update(CONST.findall(code))
        declared_caps.update(TYPE.findall(code))
        test_names.update(TEST_NAME.findall(code))
    for path, text, names in parsed:
        for offset, name in names:
            if name in ALLOWED or ALLOWED_PREFIX.match(name):
                continue
            where = f'{path}:{text.count(chr(10), 0, offset) + 1}'
            core = name.strip('_')
            if re.fullmatch(r'[A-Z][A-Z0-9_]+', core):
                if core in declared_caps:
                    find(name, where, 'a constant or enum value in capitals', suggest_case(name))
                continue
            if '_' in core:
                continue
            if acronym_letters(core) >= 2:
                find(name, where, 'an acronym in capitals', suggest_case(name))
            elif name not in test_names and any(w in SUFFIX_WORDS for w in words(core)[1:]):
                find(name, where, 'a type word as a suffix (…Obj, …List, …Str, …Proc)',
                     'name what it is')
    return findings


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    findings = check(os.path.abspath(root))
    for name, (where, count, reason, suggestion) in sorted(findings.items()):
        print(f'{where}: {name}: {reason} (seen {count}x); suggested: {suggestion}')
    if findings:
        print(f'check-names: {len(findings)} names to mend', file=sys.stderr)
        return 1
    print('check-names: every name is cased as words and says what it is')
    return 0


if __name__ == '__main__':
    sys.exit(main())
