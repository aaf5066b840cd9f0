/*
 * Answers questions about dishes and ingredients from two constant arrays. A dish index selects
 * its name directly, while an ingredient id goes through Find, which turns it into a row or null.
 * The lookups built on Find turn null into a harmless default, so callers may pass an id such as
 * kNothingExpected without checking it first.
 */
#include "game/cooking/ingredient_table.h"

#include <array>

namespace evc::cooking {

namespace {

// Ordered by recipe index, as kWaffle to kPilav are numbered.
constexpr std::array<const char*, kDishCount> kDishNames = {
    "Waffle", "ElmaliKek", "CikoKek", "Sutlac", "Krep", "Corba", "Yumurta", "Pilav"};

// Row n describes id 110 + n, so rows must not be reordered. Id 113 is row 3, SIVI YAĞ: it tilts,
// goes to Bottle2, comes back and plays sound 3 through its child.
struct Ingredient {
  const char* text;
  PourTarget target;
  bool tilts;
  bool usedUp;
  int ownSound;    // animated on itself
  int childSound;  // animated through its one child
};

// Sounds: 0 a shaker, 1 an egg, 2 grains, 3 a liquid.
constexpr std::array<Ingredient, kIngredientCount> kIngredients = {{
    {"SÜT", PourTarget::Bottle2, true, false, -1, 3},
    {"YUMURTA", PourTarget::Main, false, true, 1, -1},
    {"UN", PourTarget::Main, false, false, 2, -1},
    {"SIVI YAĞ", PourTarget::Bottle2, true, false, -1, 3},
    {"ŞEKER", PourTarget::Bottle, true, false, -1, 0},
    {"TEREYAĞ", PourTarget::Main, false, false, -1, -1},
    {"VANİLYA", PourTarget::Bottle, true, false, -1, 0},
    {"ELMA", PourTarget::Main, false, true, -1, -1},
    {"DAMLA ÇİKOLATA", PourTarget::Bottle, true, false, -1, 0},
    {"PİRİNÇ", PourTarget::Main, false, false, 2, -1},
    {"TUZ", PourTarget::Bottle, true, false, -1, 0},
    {"KEREVİZ", PourTarget::Main, false, true, -1, -1},
    {"KABAK", PourTarget::Main, false, true, -1, -1},
    {"KIRMIZI MERCİMEK", PourTarget::Main, false, false, 2, -1},
    {"BULGUR", PourTarget::Main, false, false, 2, -1},
    {"SUCUK", PourTarget::Main, false, true, -1, -1},
    {"KARABİBER", PourTarget::Bottle, true, false, -1, 0},
    {"ŞEHRİYE", PourTarget::Main, false, false, 2, -1},
    {"SALÇA", PourTarget::Bottle, true, false, -1, -1},
    {"DOMATES PÜRESİ", PourTarget::Main, false, false, -1, -1},
}};

// The range check comes before the subtraction, since an id below 110 would become a huge index.
const Ingredient* Find(int32_t id) {
  return IsIngredient(id) ? &kIngredients[static_cast<size_t>(id - kFirstIngredient)] : nullptr;
}

}  // namespace

const char* DishName(int recepiIndex) {
  return IsDish(recepiIndex) ? kDishNames[static_cast<size_t>(recepiIndex)] : "";
}

bool IsDish(int recepiIndex) { return recepiIndex >= 0 && recepiIndex < kDishCount; }

// Both ends count: 110 gives row 0 and 129 row 19.
bool IsIngredient(int32_t id) { return id >= kFirstIngredient && id <= kLastIngredient; }

const char* IngredientText(int32_t id) {
  const Ingredient* i = Find(id);
  return i ? i->text : "";
}

// An unknown id gets Main, the target without a bottle position.
PourTarget PourTargetOf(int32_t id) {
  const Ingredient* i = Find(id);
  return i ? i->target : PourTarget::Main;
}

bool TiltsWhenPoured(int32_t id) {
  const Ingredient* i = Find(id);
  return i && i->tilts;
}

bool IsUsedUp(int32_t id) {
  const Ingredient* i = Find(id);
  return i && i->usedUp;
}

int SoundOfOwnAnimation(int32_t id) {
  const Ingredient* i = Find(id);
  return i ? i->ownSound : -1;
}

int SoundOfChildAnimation(int32_t id) {
  const Ingredient* i = Find(id);
  return i ? i->childSound : -1;
}

}  // namespace evc::cooking
