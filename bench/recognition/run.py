#!/usr/bin/env python3
"""Measures the code recognition on real Japanese text against nkf --guess.

The text is the Japanese message catalogues of the installed Debian packages
(/usr/share/locale/ja/LC_MESSAGES/*.mo, read with msgunfmt). Each translation is one
chunk, and runs of consecutive translations joined by line breaks make longer ones
(2 to 2,000 bytes). nkf encodes every chunk three ways: Shift_JIS, EUC-JP, and
Shift_JIS with its katakana made half-width (-Z4), the form most easily taken for
EUC-JP. The same files go to nkf --guess and to rivuka_code_guess.

usage: run.py rivuka_code_guess [catalogue folder]
"""
import collections
import glob
import os
import re
import subprocess
import sys
import tempfile

TARGETS = [16, 48, 160, 600, 2000]  # bytes of the joined chunks, in turn
LIMIT = 2000


def unescape(s):
    out = []
    i = 0
    while i < len(s):
        c = s[i]
        if c == '\\' and i + 1 < len(s):
            n = s[i + 1]
            out.append({'n': '\n', 't': '\t', 'r': '\r', '"': '"', '\\': '\\'}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def translations(mo):
    po = subprocess.run(['msgunfmt', mo], capture_output=True, check=True).stdout.decode('utf-8', 'replace')
    result = []
    current = None
    for line in po.splitlines():
        m = re.match(r'^(msgid|msgid_plural|msgstr(?:\[\d+\])?|msgctxt) "(.*)"$', line)
        if m:
            if current is not None:
                result.append(current)
            current = (m.group(1), unescape(m.group(2)))
        elif line.startswith('"') and current is not None:
            current = (current[0], current[1] + unescape(line[1:-1]))
        else:
            if current is not None:
                result.append(current)
            current = None
    if current is not None:
        result.append(current)
    return [text for key, text in result if key.startswith('msgstr') and text]


def fits(text):
    try:
        text.encode('euc_jp')
        return len(text.encode('shift_jis')) <= LIMIT
    except UnicodeError:
        return False


def nkf(options, files):
    for i in range(0, len(files), 2000):
        subprocess.run(['nkf'] + options + ['--overwrite'] + files[i:i + 2000], check=True)


def main():
    tool = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else '/usr/share/locale/ja/LC_MESSAGES'
    catalogues = sorted(glob.glob(os.path.join(folder, '*.mo')))
    seen = set()
    chunks = []
    for mo in catalogues:
        texts = [t for t in translations(mo) if fits(t) and any(ord(c) > 0x7F for c in t)]
        for t in texts:
            if t not in seen:
                seen.add(t)
                chunks.append(t)
        joined = ''
        turn = 0
        for t in texts:
            joined = (joined + '\n' + t) if joined else t
            if len(joined.encode('shift_jis')) >= TARGETS[turn % len(TARGETS)]:
                if fits(joined) and joined not in seen:
                    seen.add(joined)
                    chunks.append(joined)
                joined = ''
                turn += 1
    with tempfile.TemporaryDirectory() as work:
        names = []
        for i, text in enumerate(chunks):
            base = os.path.join(work, str(i))
            for ext in ('sjis', 'euc', 'half'):
                with open(base + '.' + ext, 'wb') as f:
                    f.write(text.encode('utf-8'))
            names.append(base)
        nkf(['-W', '-s', '-x'], [n + '.sjis' for n in names])
        nkf(['-W', '-e', '-x'], [n + '.euc' for n in names])
        nkf(['-W', '-s', '-x', '-Z4'], [n + '.half' for n in names])
        # A half-width form only counts where it differs from the plain one.
        half = [n for n in names if open(n + '.half', 'rb').read() != open(n + '.sjis', 'rb').read()]

        lines = ''.join(f'{n}.sjis {n}.euc\n' for n in names) + ''.join(f'{n}.half\n' for n in half)
        ours = subprocess.run([tool], input=lines.encode(), capture_output=True, check=True).stdout.decode()
        rows = {}
        for line in ours.splitlines():
            fields = line.split('\t')
            rows[fields[0]] = fields[1:]

        guesses = {}
        files = [n + '.sjis' for n in names] + [n + '.euc' for n in names] + [n + '.half' for n in half]
        for i in range(0, len(files), 2000):
            out = subprocess.run(['nkf', '--guess'] + files[i:i + 2000], capture_output=True, check=True).stdout
            for line in out.decode().splitlines():
                path, _, guess = line.partition(': ')
                guesses[path] = guess.split(' ')[0]

        def sized(n):
            size = os.path.getsize(n + '.sjis')
            return '2-15' if size < 16 else '16-159' if size < 160 else '160-2000'

        stats = collections.defaultdict(collections.Counter)
        hard = []
        for n in names:
            sj_code, sj_same, euc_code, euc_right = rows[n + '.sjis']
            for group in ('all', sized(n)):
                s = stats[group]
                s['chunks'] += 1
                s['sjis_converted'] += sj_same != '1'
                s['euc_ours'] += euc_right == '1' and euc_code == '4'
                s['euc_undecided'] += euc_code == '6'
                s['euc_nkf'] += guesses[n + '.euc'].upper().startswith('EUC')
                s['sjis_nkf'] += guesses[n + '.sjis'] in ('Shift_JIS', 'CP932')
            if euc_code != '4' or sj_same != '1':
                hard.append((n, euc_code, sj_code))
        for n in half:
            code, same = rows[n + '.half']
            for group in ('half', 'half ' + sized(n)):
                s = stats[group]
                s['chunks'] += 1
                s['sjis_converted'] += same != '1'
                s['sjis_nkf'] += guesses[n + '.half'] in ('Shift_JIS', 'CP932')

        print(f'{len(catalogues)} catalogues, {len(names)} chunks, {len(half)} with half-width katakana')
        print('| chunks | count | EUC-JP recognised: ours | nkf --guess | EUC-JP left undecided | '
              'Shift_JIS converted: ours | Shift_JIS named by nkf --guess |')
        for group in ('all', '2-15', '16-159', '160-2000', 'half', 'half 2-15', 'half 16-159', 'half 160-2000'):
            s = stats[group]
            if not s['chunks']:
                continue
            c = s['chunks']
            pct = lambda k: f"{s[k]} ({100.0 * s[k] / c:.2f} %)"
            if group.startswith('half'):
                print(f"| {group} | {c} | | | | {pct('sjis_converted')} | {pct('sjis_nkf')} |")
            else:
                print(f"| {group} | {c} | {pct('euc_ours')} | {pct('euc_nkf')} | {pct('euc_undecided')} | "
                      f"{pct('sjis_converted')} | {pct('sjis_nkf')} |")
        if os.environ.get('SHOW_HARD'):
            for n, euc_code, sj_code in hard[:int(os.environ['SHOW_HARD'])]:
                print('hard:', euc_code, sj_code, open(n + '.sjis', 'rb').read().decode('cp932', 'replace')[:60].replace('\n', ' / '),
                      open(n + '.euc', 'rb').read()[:24].hex(' '))
        if os.environ.get('SHOW_HALF'):
            for n in half:
                if rows[n + '.half'][1] != '1':
                    print('half converted:', open(n + '.half', 'rb').read().decode('cp932', 'replace')[:60].replace('\n', ' / '),
                          open(n + '.half', 'rb').read()[:24].hex(' '))


main()
