// A host program of the installed vlaxcore: builds, copies and compares texts.
#include <vlaxcore/String.h>

int main() {
  String name("Continuous");
  String copy(name);
  copy += "|LAYER";
  if (name != String("Continuous") || !(copy == "Continuous|LAYER")) return 1;
  if (!name.equal("CONTINUOUS") || name == "CONTINUOUS") return 2;
  String number;
  number = 2.5;
  if (!(number == "2.500000") || (name + 7).size() != 11) return 3;
  return 0;
}
