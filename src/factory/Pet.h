// The pet on the floor: on some days the player's cat walks in from the floor's right edge and
// tries to cross it along the bottom. Moving robots in the lower aisle scare it: it sits a
// moment and runs back out. It may also be called from the floor's menu, within the half hours
// it is in the mood. A crossing counts in the day's results and resets the pet's level.
//
// Tall_cat is the pet of one working day: its own visit time and its call slots are drawn when
// the floor opens (and again at a restart); Tcat_an is one of its three phases (walking left,
// sitting, running back right). What it needs of the floor goes through PetFloor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

inline constexpr int kPetCallSlots = 18;
// The slots the pet may be called in: 8:00..14:59.
inline constexpr int kPetCallableSlots = 14;
inline constexpr std::int32_t kPetEntryX = 635;
inline constexpr std::int32_t kPetCrossedX = -18;
inline constexpr std::int32_t kPetGoneX = 640;
inline constexpr std::int32_t kPetY = 192;
inline constexpr std::int32_t kPetWidth = 24;
inline constexpr std::int32_t kPetHeight = 16;
inline constexpr int kPetMaxLevel = 7;

// PetResult of the day.
inline constexpr std::uint8_t kPetNotCome = 0;
inline constexpr std::uint8_t kPetCame = 1;
inline constexpr std::uint8_t kPetCrossed = 2;

inline constexpr const char* kPetAbsent = "はいないようです";
inline constexpr const char* kPetCall = "を呼ぶ";
inline constexpr const char* kTrialPetCall = "タマを呼ぶ";
inline constexpr const char* kTrialPetAbsent = "タマはいないようです";

// What the pet asks of the floor it crosses.
class PetFloor {
 public:
  virtual ~PetFloor() = default;
  virtual int ClockHour() = 0;
  virtual int ClockMinute() = 0;
  // The walking-animation counter of the floor's drawn ticks.
  virtual std::uint8_t AnimFast() = 0;
  // The pet queued for drawing: an object template at (x, y).
  virtual void DrawPet(int templ, std::int32_t x, std::int32_t y) = 0;
  // Whether a robot on the floor stops a pet whose left edge is at x.
  virtual bool Blocked(std::int32_t x) = 0;
};

class Tcat_an {
 public:
  explicit Tcat_an(std::uint8_t number);

  // One tick: moves and animates while running; always drawn. Whether the phase has ended.
  bool Step(PetFloor& floor, bool running, std::int32_t& x);

  std::uint8_t Number = 0;
  std::int16_t FirstTemplate = 0;
  std::int16_t LastTemplate = 0;
  std::uint16_t StepLimit = 0;
  std::uint8_t Divisor = 1;
  std::int8_t Dx = 0;
  std::uint8_t LastAnim = 0;
  std::uint16_t Count = 0;
  std::int16_t Template = 0;
};

class Tall_cat {
 public:
  // Draws the visit time (unless barred) and the call slots from the pet's level 0..7.
  Tall_cat(int level, bool barred);
  ~Tall_cat();
  Tall_cat(const Tall_cat&) = delete;
  Tall_cat& operator=(const Tall_cat&) = delete;

  // Every tick; result is the day's PetResult.
  void Update(PetFloor& floor, bool business, bool running, std::uint8_t& result);
  // The pet menu item: whether the pet comes (business: in a call slot; trial: while it is
  // off the floor). A vain call in business mode may put its own visit off by an hour.
  bool Call(PetFloor& floor, bool business);
  void Walk(PetFloor& floor, bool running, std::uint8_t& result);

  bool OnFloor() const { return Phases[0] != nullptr; }
  // The call slot of a clock time, or -1 outside 8:00..16:59.
  static int SlotOf(int hour, int minute);

  std::int32_t X = 0;
  std::array<std::unique_ptr<Tcat_an>, 3> Phases;
  std::uint8_t VisitHour = 0;
  std::uint8_t VisitMinute = 0;
  std::array<std::uint8_t, kPetCallSlots> CallSlots{};
  std::uint8_t Phase = 0;

 private:
  void Enter();
  void Leave();
};

// The pet's level after a completed business day: 0 after a crossing, else one more up to 7.
std::uint8_t NextPetLevel(std::uint8_t level, bool crossed);
