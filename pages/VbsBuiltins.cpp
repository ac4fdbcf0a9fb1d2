// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsBuiltins.h"

namespace pubshell::vbs {

namespace {

constexpr Builtin::Kind kF = Builtin::Kind::kFunction;
constexpr Builtin::Kind kC = Builtin::Kind::kConstant;

// clang-format off
constexpr Builtin kBuiltins[] = {
    // functions this engine runs
    {"abs", "Abs", kF, true, nullptr}, {"array", "Array", kF, true, nullptr},
    {"asc", "Asc", kF, true, nullptr}, {"ascw", "AscW", kF, true, nullptr},
    {"atn", "Atn", kF, true, nullptr}, {"cbool", "CBool", kF, true, nullptr},
    {"cbyte", "CByte", kF, true, nullptr}, {"ccur", "CCur", kF, true, nullptr},
    {"cdate", "CDate", kF, true, nullptr}, {"cdbl", "CDbl", kF, true, nullptr},
    {"chr", "Chr", kF, true, nullptr}, {"chrw", "ChrW", kF, true, nullptr},
    {"cint", "CInt", kF, true, nullptr}, {"clng", "CLng", kF, true, nullptr},
    {"cos", "Cos", kF, true, nullptr}, {"createobject", "CreateObject", kF, true, nullptr},
    {"csng", "CSng", kF, true, nullptr}, {"cstr", "CStr", kF, true, nullptr},
    {"date", "Date", kF, true, nullptr}, {"dateadd", "DateAdd", kF, true, nullptr},
    {"datediff", "DateDiff", kF, true, nullptr}, {"datepart", "DatePart", kF, true, nullptr},
    {"dateserial", "DateSerial", kF, true, nullptr}, {"datevalue", "DateValue", kF, true, nullptr},
    {"day", "Day", kF, true, nullptr}, {"escape", "Escape", kF, true, nullptr},
    {"exp", "Exp", kF, true, nullptr}, {"filter", "Filter", kF, true, nullptr},
    {"fix", "Fix", kF, true, nullptr}, {"formatdatetime", "FormatDateTime", kF, true, nullptr},
    {"formatnumber", "FormatNumber", kF, true, nullptr}, {"formatpercent", "FormatPercent", kF, true, nullptr},
    {"getlocale", "GetLocale", kF, true, nullptr}, {"getref", "GetRef", kF, true, nullptr},
    {"hex", "Hex", kF, true, nullptr}, {"hour", "Hour", kF, true, nullptr},
    {"inputbox", "InputBox", kF, true, nullptr}, {"instr", "InStr", kF, true, nullptr},
    {"instrrev", "InStrRev", kF, true, nullptr}, {"int", "Int", kF, true, nullptr},
    {"isarray", "IsArray", kF, true, nullptr}, {"isdate", "IsDate", kF, true, nullptr},
    {"isempty", "IsEmpty", kF, true, nullptr}, {"isnull", "IsNull", kF, true, nullptr},
    {"isnumeric", "IsNumeric", kF, true, nullptr}, {"isobject", "IsObject", kF, true, nullptr},
    {"join", "Join", kF, true, nullptr}, {"lbound", "LBound", kF, true, nullptr},
    {"lcase", "LCase", kF, true, nullptr}, {"left", "Left", kF, true, nullptr},
    {"len", "Len", kF, true, nullptr}, {"log", "Log", kF, true, nullptr},
    {"ltrim", "LTrim", kF, true, nullptr}, {"mid", "Mid", kF, true, nullptr},
    {"minute", "Minute", kF, true, nullptr}, {"month", "Month", kF, true, nullptr},
    {"monthname", "MonthName", kF, true, nullptr}, {"msgbox", "MsgBox", kF, true, nullptr},
    {"now", "Now", kF, true, nullptr}, {"oct", "Oct", kF, true, nullptr},
    {"randomize", "Randomize", kF, true, nullptr}, {"replace", "Replace", kF, true, nullptr},
    {"rgb", "RGB", kF, true, nullptr}, {"right", "Right", kF, true, nullptr},
    {"rnd", "Rnd", kF, true, nullptr}, {"round", "Round", kF, true, nullptr},
    {"rtrim", "RTrim", kF, true, nullptr}, {"scriptengine", "ScriptEngine", kF, true, nullptr},
    {"scriptenginebuildversion", "ScriptEngineBuildVersion", kF, true, nullptr},
    {"scriptenginemajorversion", "ScriptEngineMajorVersion", kF, true, nullptr},
    {"scriptengineminorversion", "ScriptEngineMinorVersion", kF, true, nullptr},
    {"second", "Second", kF, true, nullptr}, {"sgn", "Sgn", kF, true, nullptr},
    {"sin", "Sin", kF, true, nullptr}, {"space", "Space", kF, true, nullptr},
    {"split", "Split", kF, true, nullptr}, {"sqr", "Sqr", kF, true, nullptr},
    {"strcomp", "StrComp", kF, true, nullptr}, {"string", "String", kF, true, nullptr},
    {"strreverse", "StrReverse", kF, true, nullptr}, {"tan", "Tan", kF, true, nullptr},
    {"time", "Time", kF, true, nullptr}, {"timer", "Timer", kF, true, nullptr},
    {"timeserial", "TimeSerial", kF, true, nullptr}, {"timevalue", "TimeValue", kF, true, nullptr},
    {"trim", "Trim", kF, true, nullptr}, {"typename", "TypeName", kF, true, nullptr},
    {"ubound", "UBound", kF, true, nullptr}, {"ucase", "UCase", kF, true, nullptr},
    {"unescape", "Unescape", kF, true, nullptr}, {"vartype", "VarType", kF, true, nullptr},
    {"weekday", "Weekday", kF, true, nullptr}, {"weekdayname", "WeekdayName", kF, true, nullptr},
    {"year", "Year", kF, true, nullptr},
    // functions this engine refuses: byte strings, the currency's and the
    // locale's settings, and objects of the system
    {"ascb", "AscB", kF, false, nullptr}, {"chrb", "ChrB", kF, false, nullptr},
    {"instrb", "InStrB", kF, false, nullptr}, {"leftb", "LeftB", kF, false, nullptr},
    {"lenb", "LenB", kF, false, nullptr}, {"midb", "MidB", kF, false, nullptr},
    {"rightb", "RightB", kF, false, nullptr}, {"eval", "Eval", kF, true, nullptr},
    {"execute", "Execute", kF, true, nullptr}, {"executeglobal", "ExecuteGlobal", kF, true, nullptr},
    {"formatcurrency", "FormatCurrency", kF, false, nullptr}, {"getobject", "GetObject", kF, false, nullptr},
    {"loadpicture", "LoadPicture", kF, false, nullptr}, {"setlocale", "SetLocale", kF, false, nullptr},
    // the Err object
    {"err", "Err", Builtin::Kind::kObject, true, nullptr},
    // constants
    {"vbcr", "vbCr", kC, true, "\"\\r\""}, {"vblf", "vbLf", kC, true, "\"\\n\""},
    {"vbcrlf", "vbCrLf", kC, true, "\"\\r\\n\""}, {"vbnewline", "vbNewLine", kC, true, "\"\\r\\n\""},
    {"vbtab", "vbTab", kC, true, "\"\\t\""}, {"vbnullstring", "vbNullString", kC, true, "\"\""},
    {"vbnullchar", "vbNullChar", kC, true, "\"\\0\""}, {"vbformfeed", "vbFormFeed", kC, true, "\"\\f\""},
    {"vbverticaltab", "vbVerticalTab", kC, true, "\"\\v\""},
    {"vbokonly", "vbOKOnly", kC, true, "0"}, {"vbokcancel", "vbOKCancel", kC, true, "1"},
    {"vbabortretryignore", "vbAbortRetryIgnore", kC, true, "2"},
    {"vbyesnocancel", "vbYesNoCancel", kC, true, "3"}, {"vbyesno", "vbYesNo", kC, true, "4"},
    {"vbretrycancel", "vbRetryCancel", kC, true, "5"}, {"vbcritical", "vbCritical", kC, true, "16"},
    {"vbquestion", "vbQuestion", kC, true, "32"}, {"vbexclamation", "vbExclamation", kC, true, "48"},
    {"vbinformation", "vbInformation", kC, true, "64"},
    {"vbdefaultbutton1", "vbDefaultButton1", kC, true, "0"},
    {"vbdefaultbutton2", "vbDefaultButton2", kC, true, "256"},
    {"vbdefaultbutton3", "vbDefaultButton3", kC, true, "512"},
    {"vbdefaultbutton4", "vbDefaultButton4", kC, true, "768"},
    {"vbapplicationmodal", "vbApplicationModal", kC, true, "0"},
    {"vbsystemmodal", "vbSystemModal", kC, true, "4096"},
    {"vbok", "vbOK", kC, true, "1"}, {"vbcancel", "vbCancel", kC, true, "2"},
    {"vbabort", "vbAbort", kC, true, "3"}, {"vbretry", "vbRetry", kC, true, "4"},
    {"vbignore", "vbIgnore", kC, true, "5"}, {"vbyes", "vbYes", kC, true, "6"},
    {"vbno", "vbNo", kC, true, "7"},
    {"vbbinarycompare", "vbBinaryCompare", kC, true, "0"}, {"vbtextcompare", "vbTextCompare", kC, true, "1"},
    {"vbsunday", "vbSunday", kC, true, "1"}, {"vbmonday", "vbMonday", kC, true, "2"},
    {"vbtuesday", "vbTuesday", kC, true, "3"}, {"vbwednesday", "vbWednesday", kC, true, "4"},
    {"vbthursday", "vbThursday", kC, true, "5"}, {"vbfriday", "vbFriday", kC, true, "6"},
    {"vbsaturday", "vbSaturday", kC, true, "7"},
    {"vbusesystemdayofweek", "vbUseSystemDayOfWeek", kC, true, "0"},
    {"vbfirstjan1", "vbFirstJan1", kC, true, "1"}, {"vbfirstfourdays", "vbFirstFourDays", kC, true, "2"},
    {"vbfirstfullweek", "vbFirstFullWeek", kC, true, "3"}, {"vbusesystem", "vbUseSystem", kC, true, "0"},
    {"vbgeneraldate", "vbGeneralDate", kC, true, "0"}, {"vblongdate", "vbLongDate", kC, true, "1"},
    {"vbshortdate", "vbShortDate", kC, true, "2"}, {"vblongtime", "vbLongTime", kC, true, "3"},
    {"vbshorttime", "vbShortTime", kC, true, "4"},
    {"vbusedefault", "vbUseDefault", kC, true, "-2"}, {"vbtrue", "vbTrue", kC, true, "-1"},
    {"vbfalse", "vbFalse", kC, true, "0"},
    {"vbempty", "vbEmpty", kC, true, "0"}, {"vbnull", "vbNull", kC, true, "1"},
    {"vbinteger", "vbInteger", kC, true, "2"}, {"vblong", "vbLong", kC, true, "3"},
    {"vbsingle", "vbSingle", kC, true, "4"}, {"vbdouble", "vbDouble", kC, true, "5"},
    {"vbcurrency", "vbCurrency", kC, true, "6"}, {"vbdate", "vbDate", kC, true, "7"},
    {"vbstring", "vbString", kC, true, "8"}, {"vbobject", "vbObject", kC, true, "9"},
    {"vberror", "vbError", kC, true, "10"}, {"vbboolean", "vbBoolean", kC, true, "11"},
    {"vbvariant", "vbVariant", kC, true, "12"}, {"vbdataobject", "vbDataObject", kC, true, "13"},
    {"vbdecimal", "vbDecimal", kC, true, "14"}, {"vbbyte", "vbByte", kC, true, "17"},
    {"vbarray", "vbArray", kC, true, "8192"},
    {"vbblack", "vbBlack", kC, true, "0"}, {"vbred", "vbRed", kC, true, "255"},
    {"vbgreen", "vbGreen", kC, true, "65280"}, {"vbyellow", "vbYellow", kC, true, "65535"},
    {"vbblue", "vbBlue", kC, true, "16711680"}, {"vbmagenta", "vbMagenta", kC, true, "16711935"},
    {"vbcyan", "vbCyan", kC, true, "16776960"}, {"vbwhite", "vbWhite", kC, true, "16777215"},
    {"vbobjecterror", "vbObjectError", kC, true, "-2147221504"},
};
// clang-format on

}  // namespace

const Builtin* FindBuiltin(std::string_view lower) {
  for (const Builtin& builtin : kBuiltins)
    if (lower == builtin.name) return &builtin;
  return nullptr;
}

}  // namespace pubshell::vbs
