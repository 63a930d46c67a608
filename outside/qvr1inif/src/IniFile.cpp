// The suite's ini file: sections, keys, values and numbers, read and written.

#include <number/Number.h>
#include <platform/Path.h>
#include <qvr1inif/IniFile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// Reads and edits a profile file as a list of lines, keeping only its name in memory between
// calls. A read goes through lookUp, which walks the fresh lines, follows the section headers and
// returns a copy of the first matching value; the getters then convert it or fall back to the
// default. A write goes through writeValue, which reads the lines again, changes or adds one
// entry, writes them all to a temporary file and renames that over the old one. Other lines keep
// their text and order.
std::string& iniFileName() {
  static std::string name;
  return name;
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only A-Z, so accented letters must match byte for byte.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The file's lines without their line ends; empty when it cannot be read.
std::vector<std::string> readLines() {
  std::vector<std::string> lines;
  if (iniFileName().empty()) return lines;
  // Binary mode leaves the "\r" in place on every platform, so it is removed by hand below. If the
  // file cannot be opened, the first getline fails and the list stays empty.
  std::ifstream in(platform::nativePath(iniFileName()), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> sectionOf(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the first "]" is ignored, so "[ Dati ] x" names the section "Dati".
  return trim(line.substr(1, close - 1));
}

// The key and value of a "key=value" line.
bool keyValueOf(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view t = trim(line);
  // A semicolon starts a comment only at the beginning of a line; later in the line it belongs to
  // the value.
  if (t.empty() || t.front() == ';') return false;
  // Splitting at the first "=" lets a value contain more of them: "a=b=c" gives the key "a" and
  // the value "b=c".
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  return true;
}

std::optional<std::string> lookUp(const char* section, const char* key) {
  if (section == nullptr || key == nullptr) return std::nullopt;
  bool inSection = false;
  for (const std::string& line : readLines()) {
    if (auto name = sectionOf(line)) {
      // Evaluated again at each header, so a section that appears twice is searched in both
      // places.
      inSection = sameName(*name, section);
      continue;
    }
    std::string_view k, v;
    if (inSection && keyValueOf(line, k, v) && sameName(k, key)) {
      // The length check keeps a value that is a single quote mark from being taken for a pair.
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      // Must be a copy, because v points into the list of lines, which is gone once the function
      // returns.
      return std::string(v);
    }
  }
  return std::nullopt;
}

// Leaves room for the closing NUL: "abcdef" into 4 bytes gives "abc" and returns 3.
int copyOut(std::string_view text, char* buf, int size) {
  if (buf == nullptr || size <= 0) return 0;
  const std::size_t n = std::min<std::size_t>(text.size(), std::size_t(size) - 1);
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return int(n);
}

bool breaksLine(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool writeValue(const char* section, const char* key, std::string_view value) {
  if (iniFileName().empty() || section == nullptr || key == nullptr) return false;
  const std::string_view sec(section), k(key);
  // Names with outer blanks are refused because reading trims them, so the entry would never be
  // found again. A key starting with "[" or ";" could be read as a header or a comment. The test
  // for an empty key must come before k.front(), which needs at least one character.
  if (breaksLine(sec) || sec.find(']') != std::string_view::npos || trim(sec) != sec ||
      breaksLine(k) || k.find('=') != std::string_view::npos || trim(k).empty() || trim(k) != k ||
      k.front() == '[' || k.front() == ';' || breaksLine(value))
    return false;

  std::vector<std::string> lines = readLines();
  const std::string entry = std::string(k) + "=" + std::string(value);
  std::optional<std::size_t> sectionLine, keyLine;
  // Follows the last key line of the section, so a new key goes above the blank lines and comments
  // that end it. With "[A]", "x=1", "", "[B]" the new entry of A goes to index 2.
  std::size_t insertAt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = sectionOf(lines[i])) {
      // Only the first section of this name is edited; lookUp meets it first too, so the new entry
      // wins over one in a later section of the same name.
      if (sectionLine) break;
      if (sameName(*name, sec)) {
        sectionLine = i;
        insertAt = i + 1;
      }
      continue;
    }
    if (!sectionLine) continue;
    std::string_view lk, lv;
    if (keyValueOf(lines[i], lk, lv)) {
      if (sameName(lk, k)) {
        keyLine = i;
        break;
      }
      insertAt = i + 1;
    }
  }
  if (keyLine) {
    // Replaces the whole line, so the key takes the caller's spelling and any quotes around the
    // old value go.
    lines[*keyLine] = entry;
  } else if (sectionLine) {
    lines.insert(lines.begin() + std::ptrdiff_t(insertAt), entry);
  } else {
    lines.push_back("[" + std::string(sec) + "]");
    lines.push_back(entry);
  }

  const std::string path = platform::nativePath(iniFileName());
  // The temporary file lies in the same folder, so the rename need not move data between drives.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Every line is written with "\r\n", including those that ended in "\n" alone.
    for (const std::string& line : lines) out << line << "\r\n";
    // Output is buffered, so a full disk may show only after the flush; the check has to follow
    // it.
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  // The inner block has closed the stream by now, so the complete text is in the file before it
  // takes the final name.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// The shortest of "%.15g" and "%.17g" that reads back as the same double.
std::string exactDecimal(double value) {
  // Fifteen digits keep 0.1 as "0.1", while 1.0/3 does not read back the same and needs 17.
  std::string text = num::formatGeneral(value, 15);
  if (num::parseDouble(text) != value) text = num::formatGeneral(value, 17);
  return text;
}

}  // namespace

void CIniFile::SetFileName(const std::string& name) { iniFileName() = name; }

std::string CIniFile::GetFileName() { return iniFileName(); }

bool CIniFile::GetBool(const char* section, const char* key, bool def) const {
  const auto text = lookUp(section, key);
  // The default stands in only for an absent key: a stored text without a number reads as 0, hence
  // false, even when def is true.
  return text ? num::parseInt(*text) != 0 : def;
}

short CIniFile::GetShort(const char* section, const char* key, short def) const {
  const auto text = lookUp(section, key);
  if (!text) return def;
  // Clamped while still 32 bits wide, since narrowing first would wrap the value.
  return short(std::clamp<int32_t>(num::parseInt(*text), -32768, 32767));
}

double CIniFile::GetDouble(const char* section, const char* key, double def) const {
  const auto text = lookUp(section, key);
  return text ? num::parseDouble(*text) : def;
}

int CIniFile::GetString(const char* section, const char* key, const char* def, char* buf,
                        int size) const {
  const auto text = lookUp(section, key);
  // The view refers to text, which lives until copyOut has finished; a null default counts as
  // empty.
  return copyOut(text ? std::string_view(*text) : std::string_view(def ? def : ""), buf, size);
}

int CIniFile::GetLastFile(const char* section, const char* key1, const char* key2, const char* key3,
                          const char* key4, char* buf, int size) const {
  for (const char* key : {key1, key2, key3, key4}) {
    const auto text = lookUp(section, key);
    // An absent key and an empty value are both passed over, and so is a null key, for which
    // lookUp finds nothing.
    if (text && !text->empty()) return copyOut(*text, buf, size);
  }
  return copyOut("", buf, size);
}

bool CIniFile::WriteBool(const char* section, const char* key, bool value) {
  return writeValue(section, key, value ? "1" : "0");
}

bool CIniFile::WriteShort(const char* section, const char* key, short value) {
  return writeValue(section, key, num::formatInt(value));
}

bool CIniFile::WriteDouble(const char* section, const char* key, double value) {
  return writeValue(section, key, exactDecimal(value));
}

bool CIniFile::WriteString(const char* section, const char* key, const char* value) {
  // A null value is stored as an empty one: the key stays in the file, and later reads find it
  // instead of using their default.
  return writeValue(section, key, value ? value : "");
}
