#!/usr/bin/env python3
"""Checks the page's program against its wait path (platform/web/wait_path.txt), the functions that can be on
the stack when the program sleeps (a key wait, a pause): only those are built to unwind and rewind the stack
(Emscripten's Asyncify, -sASYNCIFY_ONLY), so a sleep reached through any other function would break the run.

From the linked program (kestrano.wasm, linked with its function names) and its loader (kestrano.js) it finds:
the sleeps, the imports whose JavaScript sleeps (Asyncify.handleSleep or handleAsync); every function that calls
one, directly, through the loader's invoke_ (a call that may throw, whose callee is a constant), or through a
pointer the list declares ("TARGET <- CALLER"); and so on up to the program's entry. That set must be the list,
name for name, each of them built to unwind; a function that reaches a sleep and that nothing calls directly
must be declared with the caller that calls it through a pointer. The names then leave the program (its name
section is removed). On a fault it says what differs, moves the program and its loader aside (NAME.unchecked.wasm
and .js, so that the next build links them again and --print can read them), and ends with status 1.

Usage: check-wait-path.py WASM LOADER LIST
       check-wait-path.py --print WASM LOADER LIST   prints the list the program calls for, the comments and
                                                     pointer lines of LIST kept, for LIST to be replaced by"""
import collections
import os
import re
import subprocess
import sys

ENTRIES = {"main", "__main_argc_argv"}  # called by the loader, the top of every wait's stack
FUNCTION = re.compile(r'^ \(func \$(\S+)(.*)$', re.M)
IMPORT = re.compile(r'^ \(import "(\w+)" "([^"]+)" \(func \$([^\s)]+)', re.M)
CALL = re.compile(r'\(call \$([^\s)]+)(\s*\(i32\.const (\d+)\))?')
TYPE = re.compile(r'^ \(type \$(\S+) \(func(.*)$', re.M)
INDIRECT = re.compile(r'\(call_indirect (?:\$\S+ )?\(type \$(\S+?)\)')
LETTERS = {"v": None, "i": "i32", "j": "i64", "f": "f32", "d": "f64"}
ELEMENTS = re.compile(r'\(elem \(i32\.const (\d+)\)((?: \$\S+)+)\)')
INVOKE = re.compile(r'(?:legalimport\$)?invoke_(\w+)$')
# The global holding the unwinding state: what asyncify_start_unwind sets to 1; a function built to unwind reads it.
STATE = re.compile(r'^ \(func \$asyncify_start_unwind .*?\(global\.set (\$\S+)\s*\(i32\.const 1\)', re.M | re.S)


def unescape(name):
    """A name as the program's name section has it: the text format escapes bytes as \\hh."""
    return re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name)


def signature_of_invoke(letters):
    """The callee's signature of the loader's invoke_LETTERS: the result's letter, then the parameters'."""
    return (tuple(LETTERS[c] for c in letters[1:]), LETTERS[letters[0]])


def signature_of_head(head):
    """A signature, (parameters, result), from a function's or a type's head: (param $0 i32) (result i32)."""
    results = re.findall(r'\(result (\w+)\)', head)
    parameters = [kinds.split() for kinds in re.findall(r'\(param (?:\$\S+ )?([\w ]+)\)', head)]
    return (tuple(kind for kinds in parameters for kind in kinds), results[0] if results else None)


def read_list(path):
    """The list's functions and its pointer calls (target, caller); comments and blank lines skipped."""
    names, pointers = set(), set()
    for line in open(path, encoding="utf-8").read().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        target, _, caller = line.partition(" <- ")
        names.add(target)
        if caller:
            pointers.add((target, caller))
    return names, pointers


def sleeping_imports(loader):
    """The names of the loader's functions that sleep, as the program imports them."""
    text = open(loader, encoding="utf-8").read()
    sleeping = {m.group(1) for m in re.finditer(r'function (\w+)\(', text)
                if "Asyncify.handle" in text[m.end():m.end() + 400].split("function ", 1)[0]}
    table = re.search(r'(?:asmLibraryArg|wasmImports)\s*=\s*\{([^}]*)\}', text)
    pairs = re.findall(r'"?(\w+)"?\s*:\s*(\w+)', table.group(1)) if table else []
    return {key for key, name in pairs if name in sleeping}


class Program:
    """The program's functions, each with the functions it calls directly, and which of them can unwind."""

    def __init__(self, wat, sleeping_keys):
        self.calls = collections.defaultdict(set)
        self.pointer_calls = collections.defaultdict(set)  # the signatures each function calls through a pointer
        self.signatures = {}
        self.unwinding = set()
        self.sleeps = {unescape(m.group(3)) for m in IMPORT.finditer(wat) if m.group(2) in sleeping_keys}
        table = {}
        for m in ELEMENTS.finditer(wat):
            for offset, name in enumerate(m.group(2).split()):
                table[int(m.group(1)) + offset] = unescape(name[1:])
        state = STATE.search(wat)
        self.state = f"global.get {state.group(1)}" if state else None
        heads = list(FUNCTION.finditer(wat))
        self.functions = [unescape(h.group(1)) for h in heads]
        self.signatures = {unescape(h.group(1)): signature_of_head(h.group(2)) for h in heads}
        self.types = {m.group(1): signature_of_head(m.group(2)) for m in TYPE.finditer(wat)}
        for k, head in enumerate(heads):
            body = wat[head.end():heads[k + 1].start() if k + 1 < len(heads) else len(wat)]
            self.readBody(self.functions[k], body, table)

    def readBody(self, name, body, table):
        if self.state and self.state in body:
            self.unwinding.add(name)
        for m in INDIRECT.finditer(body):
            self.pointer_calls[name].add(self.types.get(m.group(1)))
        for m in CALL.finditer(body):
            invoke = INVOKE.match(m.group(1))
            if not invoke:
                self.calls[name].add(unescape(m.group(1)))
            elif m.group(3) is not None and int(m.group(3)) in table:
                self.calls[name].add(table[int(m.group(3))])
            else:
                self.pointer_calls[name].add(signature_of_invoke(invoke.group(1)))

    def waiting(self, pointers):
        """Every function that can be on the stack at a sleep: the callers of a sleep, theirs, and so on."""
        calls = collections.defaultdict(set, {name: set(callees) for name, callees in self.calls.items()})
        for target, caller in pointers:
            calls[caller].add(target)
        found = set(self.sleeps)
        grew = True
        while grew:
            grew = False
            for name in self.functions:
                if name not in found and calls[name] & found:
                    found.add(name)
                    grew = True
        return found - self.sleeps

    def called(self):
        return {callee for callees in self.calls.values() for callee in callees}


def faults(program, names, pointers):
    waiting = program.waiting(pointers)
    uncalled = waiting - program.called() - ENTRIES - {target for target, _ in pointers}
    found = []
    if not program.sleeps:
        found.append("the program imports no sleep: the loader's names were not found")
    found += [f"reaches a sleep, and is not in the list: {name}" for name in sorted(waiting - names)]
    found += [f"is in the list, and reaches no sleep: {name}" for name in sorted(names - waiting)]
    found += [f"reaches a sleep, and nothing calls it directly: name its caller, as \"{name} <- CALLER\"" for name in sorted(uncalled)]
    found += [f"is in the list, and is not built to unwind: {name}" for name in sorted((names & waiting) - program.unwinding)]
    found += [f"calls nothing of the signature of {target} through a pointer: {caller}" for target, caller in sorted(pointers)
              if program.signatures.get(target) not in program.pointer_calls[caller]]
    return found, waiting


def strip_names(path):
    """Removes the name section: the names were for this check alone."""
    data = open(path, "rb").read()
    out, at = bytearray(data[:8]), 8
    while at < len(data):
        start, size, at = at, 0, at + 1
        for shift in range(0, 35, 7):
            size |= (data[at] & 0x7f) << shift
            at += 1
            if data[at - 1] < 0x80:
                break
        end = at + size
        if not (data[start] == 0 and data[at + 1:at + 1 + data[at]] == b"name"):
            out += data[start:end]
        at = end
    open(path, "wb").write(out)


def print_list(listing, waiting, pointers):
    kept = [line for line in open(listing, encoding="utf-8").read().splitlines() if line.startswith("#") or not line.strip()]
    declared = {target: f"{target} <- {caller}" for target, caller in sorted(pointers)}
    print("\n".join(kept + [declared.get(name, name) for name in sorted(waiting)]))


def main(args):
    printing = args[:1] == ["--print"]
    if printing:
        args = args[1:]
    if len(args) != 3:
        sys.exit(__doc__)
    wasm, loader, listing = args
    wat = subprocess.run(["wasm-dis", wasm], check=True, capture_output=True, text=True).stdout
    program = Program(wat, sleeping_imports(loader))
    names, pointers = read_list(listing)
    found, waiting = faults(program, names, pointers)
    if printing:
        return print_list(listing, waiting, pointers)
    if found:
        for fault in found:
            print(f"check-wait-path: {fault}", file=sys.stderr)
        aside = [re.sub(r'(\.\w+)$', r'.unchecked\1', path) for path in [wasm, loader]]
        for path, moved in zip([wasm, loader], aside):
            os.replace(path, moved)
        print(f"check-wait-path: {listing} is the program's wait path; tools/check-wait-path.py --print "
              f"{aside[0]} {aside[1]} {listing} prints what it should be.", file=sys.stderr)
        sys.exit(1)
    strip_names(wasm)
    print(f"check-wait-path: {len(names)} functions can be on the stack at a sleep, each built to unwind")


main(sys.argv[1:])
