#!/usr/bin/env python3
"""Links a browser program with Asyncify only in the functions that can reach a wait.

    asyncify-link.py EM++ ARGS...     (the web build's linker launcher)

A link without -sASYNCIFY, or with its own list, runs as it is. Otherwise the program is linked
twice: first to see it as the linker leaves it, with its names (em++ keeps that stage only in its
debug mode), then for real, with the list tools/asyncify_only.py makes from it. The list is left
beside the target's build files: <program>.asyncify.txt a name a line, to read, and
<program>-asyncify-list as binaryen reads it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# Names in the list that binaryen no longer finds are functions its optimiser inlined or merged
# before Asyncify runs; their code is in their callers, which the list holds too.
# (A name with '*' in it is a pattern to binaryen, which matches that name too.)
EXPECTED = ('warning: Asyncify onlylist contained a non-existing function name',
            'warning: Asyncify onlylist contained a non-matching pattern')


# Binaryen splits the list at commas outside brackets, so a bracket an operator's name is made of
# must not count: it becomes '*', which binaryen takes as any text (a pattern that takes in the
# operator's namesakes too instruments more than needed, never less).
OPERATOR = re.compile(r'operator(<<=|>>=|<=>|<<|>>|<=|>=|->\*|->|<|>)')


def pattern(name):
    return OPERATOR.sub(lambda m: 'operator' + '*' * len(m.group(1)), name)


def main():
    command = sys.argv[1:]
    if '-sASYNCIFY' not in command or any(a.startswith('-sASYNCIFY_ONLY') for a in command):
        os.execvp(command[0], command)
    output = command[command.index('-o') + 1]
    program = os.path.splitext(os.path.basename(output))[0]
    listing = os.path.abspath(program + '.asyncify.txt')
    scratch = tempfile.mkdtemp(prefix=program + '.asyncify-', dir='.')
    try:
        probe = list(command)
        probe[probe.index('-o') + 1] = os.path.join(scratch, 'probe.js')
        env = dict(os.environ, EMCC_DEBUG='1', TMPDIR=os.path.abspath(scratch))
        seen = subprocess.run(probe + ['--profiling-funcs'], env=env, capture_output=True,
                              text=True)
        if seen.returncode != 0:
            sys.stderr.write(seen.stderr[-4000:])
            return seen.returncode
        saved = os.path.join(scratch, 'emscripten_temp')
        linked = sorted(n for n in os.listdir(saved) if n.endswith('-post_finalize.wasm'))
        if len(linked) != 1:
            sys.stderr.write('asyncify-link: em++ kept no linked module in ' + saved + '\n')
            return 1
        subprocess.run([sys.executable, os.path.join(HERE, 'asyncify_only.py'),
                        os.path.join(saved, linked[0]), listing], check=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    with open(listing, encoding='utf-8') as names:
        if not names.read():
            os.execvp(command[0], command)
    # The list goes to binaryen as a file of its own: the program's is longer than one argument
    # may be, and em++ would rewrite '.', '#' and '?' in names it passes on (its own escapes).
    # The file is named relative to the folder the link runs in, which binaryen runs in too.
    passed = program + '-asyncify-list'
    if any(c in passed for c in '.#?,'):
        sys.stderr.write('asyncify-link: a program name em++ would rewrite: ' + program + '\n')
        return 1
    with open(listing, encoding='utf-8') as names, open(passed, 'w', encoding='utf-8') as out:
        out.write(','.join(pattern(n) for n in names.read().split('\n')[:-1]))
    done = subprocess.run(command + ['-sASYNCIFY_ONLY=["@' + passed + '"]'],
                          capture_output=True, text=True)
    sys.stdout.write(done.stdout)
    sys.stderr.write(''.join(line for line in done.stderr.splitlines(True)
                             if not line.startswith(EXPECTED)))
    return done.returncode


if __name__ == '__main__':
    sys.exit(main())
