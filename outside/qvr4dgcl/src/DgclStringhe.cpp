// The texts of the terrain volume reports, by id.

#include <qvr4dgcl/DgclStringhe.h>

#include <array>

namespace {

// Turns an id into a text by subtracting the first id and indexing a fixed table. No id is stored
// with its text, so the position in the table alone decides which id a text answers to.
constexpr int primo = 18104;

// Inserting or removing an entry shifts the id of every text behind it. The size is fixed at 40:
// an extra text does not compile, while a missing one would leave a null pointer at the end, from
// which no string can be built. Leading and trailing blanks belong to the texts, and equal texts
// such as 18121 and 18131 need their own entries to keep the numbering.
constexpr std::array<const char*, 40> testi = {
    "Tri ",                                  // 18104
    "         Nord (Y)",                     // 18105
    "       Est (X)",                        // 18106
    "   Quota Tn.",                          // 18107
    "  Quota Rif.",                          // 18108
    "   Area piana",                         // 18109
    "   Area reale",                         // 18110
    "         Volume",                       // 18111
    "CALCOLO VOLUMI : ",                     // 18112
    "Calcolo esteso a tutto il modello",     // 18113
    "Calcolo all'interno del poligono",      // 18114
    "Volumi rispetto alla quota : ",         // 18115
    "Volumi rispetto al piano per 3 punti",  // 18116
    "Punto ",                                // 18117
    "  Nord = ",                             // 18118
    "  Est = ",                              // 18119
    "  Quota = ",                            // 18120
    "Area piana         = ",                 // 18121
    "Area reale         = ",                 // 18122
    "Volume di sterro   = ",                 // 18123
    "Volume di riporto  = ",                 // 18124
    "Residuo di sterro  = ",                 // 18125
    "Residuo di riporto = ",                 // 18126
    "DIFFERENZA VOLUMI",                     // 18127
    " ",                                     // 18128
    "",                                      // 18129
    "Area poligono      = ",                 // 18130
    "Area piana         = ",                 // 18131
    "Differenza aree    = ",                 // 18132
    "Area reale         = ",                 // 18133
    "Quota ",                                // 18134
    " Volume = ",                            // 18135
    "Modello : ",                            // 18136
    "Confrontato con : ",                    // 18137
    "Area piana totale  = ",                 // 18138
    "Area reale totale  = ",                 // 18139
    "Volume di sterro   = ",                 // 18140
    "Volume di riporto  = ",                 // 18141
    "Residuo di sterro  = ",                 // 18142
    "Residuo di riporto = ",                 // 18143
};

}  // namespace

std::string DgclGetString(int id) {
  // The upper bound is 18104 + 40 = 18144, itself excluded, so 18143 is the last id held.
  if (id < primo || id >= primo + static_cast<int>(testi.size())) return std::string();
  // For example 18112 gives index 8, "CALCOLO VOLUMI : ".
  return testi[static_cast<std::size_t>(id - primo)];
}
