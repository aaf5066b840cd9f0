// The cooking game's vocabulary: the eight dishes, the marker types of everything the
// child can touch, and the twenty ingredients with their Turkish names and the way each
// one is poured. The recipes themselves are scene data (RecepiIngredients).
#pragma once
#include <cstdint>
#include <string>

namespace evc::cooking {

/// Marker types (TypeScript::type) of what the child touches, and "nothing expected".
inline constexpr int32_t kMixerType = 105;
inline constexpr int32_t kFirstIngredient = 110;
inline constexpr int32_t kLastIngredient = 129;
inline constexpr int32_t kIngredientCount = kLastIngredient - kFirstIngredient + 1;
inline constexpr int32_t kBowlType = 150;
inline constexpr int32_t kCookerType = 180;
inline constexpr int32_t kNothingExpected = -1;

/// Ingredient ids named by the rules (the rest only by the table below).
inline constexpr int32_t kSut = 110;
inline constexpr int32_t kYumurta = 111;
inline constexpr int32_t kSiviYag = 113;
inline constexpr int32_t kTereyag = 115;
inline constexpr int32_t kSucuk = 125;

/// Recipe indices: 0 to 3 desserts baked in the oven, 4 to 7 main dishes on the stove.
inline constexpr int kDishCount = 8;
inline constexpr int kLastDessert = 3;
inline constexpr int kWaffle = 0, kElmaliKek = 1, kCikoKek = 2, kSutlac = 3, kKrep = 4, kCorba = 5,
                     kYumurtaDish = 6, kPilav = 7;

/// The dish's name, also the folder of its bowl's stage sprites; "" past the list.
const char* DishName(int recepiIndex);
bool IsDish(int recepiIndex);

bool IsIngredient(int32_t id);
/// The text the ingredient list shows for an id; "" for an id outside 110 to 129.
const char* IngredientText(int32_t id);

/// Where an ingredient goes over the bowl when it is poured.
enum class PourTarget { Main, Bottle, Bottle2 };
PourTarget PourTargetOf(int32_t id);
/// Bottles and shakers tilt while they travel to the bowl.
bool TiltsWhenPoured(int32_t id);
/// Egg, apple, celery, courgette and sausage are used up: they do not come back.
bool IsUsedUp(int32_t id);
/// The sound of the pour of an ingredient animated on itself, or through its one
/// child; -1 for none.
int SoundOfOwnAnimation(int32_t id);
int SoundOfChildAnimation(int32_t id);

}  // namespace evc::cooking
