#pragma once

// The cell listing that the worksheet reader program (tovex-xlsread) prints on its standard
// output for the .xls reader, which runs it in a child process so that a file crafted to
// break the worksheet library can only end that process. Plain C++ only: the program
// includes this header without Qt.
//
// One record a line, fields separated by one blank. A text is written as its length in
// bytes, a colon and the UTF-8 bytes themselves, so it may hold blanks and line breaks:
//
//   tovex-cells 1                     the format and its version, always first
//   sheet 6:Sheet1                    a worksheet begins; its cells follow
//   n 0 2 12.5                        a number in row 0, column 2 (%.17g)
//   s 1 0 4:A100                      a text
//   date 1 3 10:2024-01-01            a date cell, yyyy-mm-dd
//   datetime 1 4 19:2024-01-01 18:00:00
//   time 1 5 8:09:00:00
//   end                               every sheet was listed; nothing follows
//
// A file that cannot be read ends the listing with "fail <reason> <code>" in place of
// "end", the code being the library's error number without its sign (0 when it has none).
namespace tvx::excel::listing {

inline constexpr char Header[] = "tovex-cells 1";
inline constexpr char Sheet[] = "sheet";
inline constexpr char Number[] = "n";
inline constexpr char Text[] = "s";
inline constexpr char Date[] = "date";
inline constexpr char DateTime[] = "datetime";
inline constexpr char Time[] = "time";
inline constexpr char End[] = "end";
inline constexpr char Fail[] = "fail";

// The reasons of a "fail" record.
inline constexpr char CannotOpen[] = "open";
inline constexpr char NotWorkbook[] = "notworkbook";
inline constexpr char Password[] = "password";
inline constexpr char BrokenHeader[] = "header";
inline constexpr char EndsEarly[] = "short";
inline constexpr char BrokenChains[] = "chains";
inline constexpr char BrokenRecords[] = "records";
inline constexpr char BadCharacters[] = "charset";
inline constexpr char TooLarge[] = "memory";
inline constexpr char LibraryError[] = "library";

// The largest row and column a listing may name: beyond what any .xls holds, small enough
// that a damaged listing cannot make a sheet of billions of rows.
inline constexpr unsigned MaxRow = 1u << 20;
inline constexpr unsigned MaxColumn = 1u << 16;

} // namespace tvx::excel::listing
