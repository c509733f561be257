#pragma once
// Small text operations shared by the settings store, the lists, the data file,
// the copy commands and the converter. Positions are counted from 1.
#include <QChar>
#include <QString>

// "A".."Z" and "А".."Я" to lower case, "Ё" to "ё"; every other character unchanged.
QChar LowerChar1251(QChar c);
// Every character lowered, then "ё" replaced by "е".
QString FoldText(const QString &text);
// 1-based position of FoldText(pattern) in FoldText(text); 0 when absent or pattern empty.
int FindFolded(const QString &pattern, const QString &text);

QString BeforeFirst(const QString &text, QChar c); // whole text when c is absent
QString AfterFirst(const QString &text, QChar c);  // empty when c is absent
QString BeforeLast(const QString &text, QChar c);  // empty when c is absent
QString AfterLast(const QString &text, QChar c);   // whole text when c is absent

// The text without every c at its start and at its end.
QString TrimChar(const QString &text, QChar c);
// Tab, LF and CR each become one space.
QString ControlsToSpaces(const QString &text);
// Every run of spaces becomes one space.
QString CollapseSpaces(const QString &text);
// Leading spaces, then [+|-]digits (at most 2147483647) or "$" and 1..8 hex digits, nothing after.
bool IsInteger(const QString &text);
// The value of a text for which IsInteger holds (0 otherwise).
int IntegerValue(const QString &text);
// The value of `minDigits` to `maxDigits` (at most 9) ASCII digits and nothing else; -1 otherwise.
int AsciiNumber(QStringView text, int minDigits, int maxDigits);

// The path separator of this platform.
inline constexpr QChar PathSeparator = QLatin1Char('/');
// folder + "/" + name; no second separator; the name alone for an empty folder.
QString JoinPath(const QString &folder, const QString &name);
// Part after the last "." for names longer than 4 characters; "(null)" without a "."
// or for the empty name; empty for names of 1 to 4 characters.
QString ExtractExt(const QString &fileName);
// Name before its last "." + "." + ext (or name + "." + ext without a "."); empty for
// names of 4 characters or fewer.
QString ChangeExt(const QString &fileName, const QString &ext);

// A number with its Russian noun in the form it takes: `one` for 1, 21, 101…,
// `few` for 2-4, 22-24…, `many` otherwise ("1 строка", "54 строки", "58 строк").
QString CountWithNoun(int n, const QString &one, const QString &few, const QString &many);
