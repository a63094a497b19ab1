#!/usr/bin/env python3
"""Which functions of a linked program Asyncify must instrument: those that can reach a wait.

    asyncify_only.py MODULE.wasm LIST.txt [--why NAME...]

MODULE is the program as the linker leaves it, before binaryen optimises it, with its function
names. LIST gets one name a line; it is empty for a program that never waits.

Asyncify's own analysis takes every indirect call, and every call made through the exception
trampolines (env.invoke_*), as one that can wait; with exceptions on, that is nearly every call,
and the program doubles. Here each call is followed to what it can really reach:
- a trampoline's first operand, when it is a constant, is the one function it calls;
- any other indirect call reaches the functions of its signature whose table index the program
  ever takes as a value: a constant in the code (not a trampoline's first operand), or a word of
  its data (vtables, stored callbacks). That over-counts, which is safe; it never under-counts,
  since an index the program never takes can never be called.
- the new handler and the terminate handler (called indirectly by operator new and std::terminate)
  are only ever what set_new_handler and set_terminate stored: when the program calls neither,
  those calls reach nothing of the program's.
The wait is every import Asyncify treats as one (env.__asyncjs__*, the EM_ASYNC_JS functions).
"""
import collections
import re
import struct
import subprocess
import sys

CALL = re.compile(r'\(call \$([^ )]+)')
CALL_INDIRECT = re.compile(r'\(call_indirect (?:\$\S+ )?\(type \$([^ )]+)\)')
CONST = re.compile(r'\(i32\.const (-?\d+)\)')
LEADING_CONST = re.compile(r'\s*\(i32\.const (-?\d+)\)')
PARAMS = re.compile(r'\(param ([^)]*)\)')
RESULTS = re.compile(r'\(result ([^)]*)\)')
ESCAPE = re.compile(r'\\([0-9a-f]{2})')


def readable(name):
    """The name as the wasm's name section holds it (the text format escapes some characters)."""
    raw = ESCAPE.sub(lambda m: '\0' + m.group(1), name)
    out = bytearray()
    i = 0
    while i < len(raw):
        if raw[i] == '\0':
            out.append(int(raw[i + 1:i + 3], 16))
            i += 3
        else:
            out += raw[i].encode()
            i += 1
    return out.decode('utf-8', 'replace')


def signature(text):
    params = tuple(t for part in PARAMS.findall(text) for t in part.split()
                   if not t.startswith('$'))
    results = tuple(' '.join(RESULTS.findall(text)).split())
    return params, results


def leb(data, pos, signed=False):
    """A LEB128 number at pos, and the position after it."""
    result = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            if signed and byte & 0x40:
                result -= 1 << shift
            return result, pos


def data_words(module):
    """Every aligned 32-bit word the data segments put in memory."""
    data = open(module, 'rb').read()
    words = set()
    pos = 8
    while pos < len(data):
        section = data[pos]
        size, pos = leb(data, pos + 1)
        end = pos + size
        if section == 11:
            count, at = leb(data, pos)
            for _ in range(count):
                flags, at = leb(data, at)
                offset = 0
                if flags in (0, 2):
                    if flags == 2:
                        _, at = leb(data, at)
                    if data[at] != 0x41:
                        sys.exit('asyncify_only: a data segment placed by something other '
                                 'than a constant')
                    offset, at = leb(data, at + 1, signed=True)
                    if data[at] != 0x0B:
                        sys.exit('asyncify_only: a data segment placed by an expression')
                    at += 1
                length, at = leb(data, at)
                chunk = data[at:at + length]
                at += length
                for i in range((-offset) % 4, length - 3, 4):
                    words.add(struct.unpack_from('<I', chunk, i)[0])
        pos = end
    return words


def analyse(module):
    text = subprocess.run(['wasm-dis', module], check=True, capture_output=True,
                          text=True).stdout.split('\n')
    types = {}
    sig = {}
    direct = collections.defaultdict(set)
    indirect = collections.defaultdict(set)
    waits = set()
    trampolines = {}
    table = {}
    constants = set()
    # The wrappers that pass 64-bit values to a trampoline are trampolines of their own signature.
    for line in text:
        m = re.match(r' \(func \$(legalfunc\$invoke_[^ )]+)(.*)$', line)
        if m:
            params, results = signature(m.group(2))
            trampolines[m.group(1)] = (params[1:], results)
    current = None
    pending = None
    for line in text:
        if line.startswith(' (type $'):
            name = line.split()[1][1:]
            types[name] = signature(line.split('(func', 1)[1])
            continue
        if line.startswith(' (import '):
            m = re.match(r' \(import "([^"]+)" "([^"]+)" \(func \$([^ )]+)(.*)$', line)
            if m:
                module_name, field, name, rest = m.groups()
                sig[name] = signature(rest)
                if module_name == 'env' and field.startswith('__asyncjs__'):
                    waits.add(name)
                if module_name == 'env' and field.startswith('invoke_'):
                    params, results = sig[name]
                    trampolines[name] = (params[1:], results)
            continue
        if line.startswith(' (elem '):
            m = re.match(r' \(elem (?:\$\S+ )?\(i32\.const (\d+)\)((?: \$[^ )]+)*)\)$', line)
            if not m:
                sys.exit('asyncify_only: a table laid out in a way this does not read: '
                         + line[:80])
            first = int(m.group(1))
            for i, name in enumerate(m.group(2).split()):
                table[first + i] = name[1:]
            continue
        if line.startswith(' (func $'):
            m = re.match(r' \(func \$([^ )]+)(.*)$', line)
            current = m.group(1)
            sig[current] = signature(m.group(2))
            if current in trampolines:
                current = None
                continue
            direct[current]
            pending = None
            continue
        if current is None:
            continue
        if pending is not None:
            m = LEADING_CONST.match(line)
            if m:
                direct[current].add(('table', int(m.group(1))))
                pending = None
                line = line[m.end():]
            else:
                indirect[current].add(pending)
                pending = None
        for value in CONST.findall(line):
            constants.add(int(value))
        for callee in CALL.findall(line):
            if callee in trampolines:
                pending = trampolines[callee]
            else:
                direct[current].add(callee)
        for type_name in CALL_INDIRECT.findall(line):
            indirect[current].add(types[type_name])
    if not waits:
        return {}, waits
    for calls in direct.values():
        for call in list(calls):
            if isinstance(call, tuple):
                calls.discard(call)
                calls.add(table[call[1]])

    # Handlers the program never sets are only the library's own, which end the program.
    def readable_names():
        return {readable(f) for f in sig}
    names = readable_names()
    for setter, holders in (('std::set_new_handler', ('operator new(',)),
                            ('std::set_terminate', ('std::__terminate(', 'std::terminate('))):
        if not any(n.startswith(setter) for n in names):
            for f in direct:
                if readable(f).startswith(holders):
                    indirect[f].clear()

    taken = constants | data_words(module)
    targets = collections.defaultdict(set)
    for index, name in table.items():
        if index in taken:
            targets[sig[name]].add(name)

    callers = collections.defaultdict(set)
    for f in direct:
        for callee in direct[f]:
            callers[callee].add(f)
        for s in indirect[f]:
            for callee in targets[s]:
                callers[callee].add(f)
    reached = {w: None for w in waits}
    queue = collections.deque(waits)
    while queue:
        callee = queue.popleft()
        for caller in callers[callee]:
            if caller not in reached:
                reached[caller] = callee
                queue.append(caller)
    return reached, waits


def main():
    args = sys.argv[1:]
    why = []
    if '--why' in args:
        why = args[args.index('--why') + 1:]
        args = args[:args.index('--why')]
    module, listing = args
    reached, waits = analyse(module)
    chosen = sorted(readable(f) for f in reached if f not in waits)
    with open(listing, 'w', encoding='utf-8') as out:
        out.write(''.join(n + '\n' for n in chosen))
    for wanted in why:
        for f in reached:
            if readable(f).startswith(wanted):
                chain = [f]
                while reached[chain[-1]] is not None:
                    chain.append(reached[chain[-1]])
                print(' -> '.join(readable(x) for x in chain))
                break
        else:
            print(wanted + ': cannot wait')


if __name__ == '__main__':
    main()
