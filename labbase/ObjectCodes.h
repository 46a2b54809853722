#pragma once
// The letters of the object codes: one cp1251 letter per object picture, in
// picture order (0, 1 coin heads and tails; 2 .. 7 die faces; 8, 9 push-pin;
// 10 .. 15 balls; 16 hat; 17 .. 20 gloves and shoes; 21 girl; 22 boy;
// 23 .. 39 the further objects of the combinatorics lab). A lab that shows
// codes as letters shows these.
#include <string>

constexpr int kObjectCodeCount = 40;

// "ОР123456шоБЧКЖЗСШЛПлпДМБКС·-жрфкСДЦТПАЭТ" in cp1251.
const std::string& ObjectCodeLetters();
// The letter of one code; empty outside 0 .. kObjectCodeCount - 1.
std::string ObjectCodeLetter(int code);
