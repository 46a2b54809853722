#pragma once
// The Russian keyboard layout over the Latin one: a letter typed with the
// Russian layout stands for the Latin character of the same key, so formula
// editors take "Ф" as "A" and "х" as "[".
#include <string>

// The Latin character on the key of a cp1251 character typed with the
// Russian layout (й -> q, Ф -> A, х -> [, Ё -> ~); other characters as they are.
char LatinOfKey(char cp1251);
