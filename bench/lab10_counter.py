#!/usr/bin/env python3
"""The peer of the text statistics bench: collections.Counter counting the
letters and the words of the same cp1251 file, the way a Python programmer
would. Prints the best time of each count in seconds and what it found."""
import collections
import re
import sys
import time

LETTERS = set(range(0xC0, 0x100)) | {0xA8, 0xB8}  # А..я, Ё, ё
WORD = re.compile(rb"[\xc0-\xff\xa8\xb8]+")


def best(runs, count):
    times, result = [], None
    for _ in range(runs):
        start = time.perf_counter()
        result = count()
        times.append(time.perf_counter() - start)
    return min(times), result


def letters(data):
    return {k: v for k, v in collections.Counter(data).items() if k in LETTERS}


def words(data):
    return collections.Counter(WORD.findall(data))


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    t_letters, found_letters = best(runs, lambda: letters(data))
    t_words, found_words = best(runs, lambda: words(data))
    print(f"letters {t_letters:.6f} {len(found_letters)} {sum(found_letters.values())}")
    print(f"words {t_words:.6f} {len(found_words)} {sum(found_words.values())}")


if __name__ == "__main__":
    main()
