/*
 * Runs the cat's visit as a small state machine driven once per tick by Update. While the cat is
 * away, Update waits for the drawn visit time; Call can bring it in as well, and both go through
 * Enter, which builds the three phases. Walk then steps the current phase, moves on when it ends,
 * and Leave destroys the phases once the cat is across or gone. Whether the cat is on the floor is
 * read from Phases[0], so the phases have to be made and dropped together.
 */
#include "factory/Pet.h"

#include <algorithm>

#include "core/Random.h"

namespace {

// A limit of 0 means no step limit. The pet moves by dx once every divisor running ticks: the
// first row goes 1 left every second tick.
struct PhaseRow {
  std::int16_t first, last;
  std::uint16_t limit;
  std::uint8_t divisor;
  std::int8_t dx;
};
// Walking left, sitting, running back right.
constexpr PhaseRow kPhases[3] = {{31, 34, 0, 2, -1}, {35, 35, 14, 1, 0}, {36, 37, 0, 1, 5}};

}  // namespace

Tcat_an::Tcat_an(std::uint8_t number) : Number(number) {
  const PhaseRow& row = kPhases[std::min<int>(number, 2)];
  FirstTemplate = row.first;
  LastTemplate = row.last;
  StepLimit = row.limit;
  Divisor = row.divisor;
  Dx = row.dx;
  Template = FirstTemplate;
}

bool Tcat_an::Step(PetFloor& floor, bool running, std::int32_t& x) {
  if (running) {
    if (Count % Divisor == 0) {
      x += Dx;
      const std::uint8_t anim = floor.AnimFast();
      // The picture changes at most once per counter value, and with divisor 2 only on even
      // values.
      if (anim != LastAnim) {
        LastAnim = anim;
        if (anim % Divisor == 0) Template = Template >= LastTemplate ? FirstTemplate : static_cast<std::int16_t>(Template + 1);
      }
    }
    ++Count;
  }
  floor.DrawPet(Template, x, kPetY);
  // Count is already raised, so a limit of 14 ends the phase on its 15th running tick.
  if (StepLimit > 0) return Count > StepLimit;
  if (Number == 0) return floor.Blocked(x);
  return false;
}

Tall_cat::Tall_cat(int level, bool barred) {
  if (!barred) {
    VisitHour = static_cast<std::uint8_t>(Random(9));
    // A draw of 0 means no visit of its own that day; 1..8 become 8..15 o'clock. At 8 the minute
    // is 30..59, so 8:30 is the earliest.
    if (VisitHour != 0) VisitHour = static_cast<std::uint8_t>(VisitHour + 7);
    VisitMinute = static_cast<std::uint8_t>(VisitHour == 8 ? Random(30) + 30 : Random(60));
  }
  int n = 7 + std::min(std::max(level, 0), kPetMaxLevel);
  if (barred) n /= 2;
  // Draws until n different slots are set. This ends only because n is at most 14, the number of
  // callable slots; a higher kPetMaxLevel would need more slots.
  while (n > 0) {
    const int s = Random(kPetCallableSlots);
    if (CallSlots[static_cast<std::size_t>(s)] == 0) {
      CallSlots[static_cast<std::size_t>(s)] = 1;
      --n;
    }
  }
}

Tall_cat::~Tall_cat() = default;

int Tall_cat::SlotOf(int hour, int minute) {
  // 9:45 gives 2 x 1 + 1 = slot 3.
  const int s = 2 * (hour - 8) + (minute >= 30 ? 1 : 0);
  return s >= 0 && s < kPetCallSlots ? s : -1;
}

void Tall_cat::Enter() {
  Phase = 0;
  X = kPetEntryX;
  for (std::uint8_t i = 0; i < 3; ++i) Phases[i] = std::make_unique<Tcat_an>(i);
}

void Tall_cat::Leave() {
  for (auto& p : Phases) p.reset();
}

bool Tall_cat::Call(PetFloor& floor, bool business) {
  bool comes = false;
  if (business) {
    const int hour = floor.ClockHour(), minute = floor.ClockMinute();
    const int s = SlotOf(hour, minute);
    comes = s >= 0 && CallSlots[static_cast<std::size_t>(s)] == 1;
    // A pet about to come by itself that was called in vain comes an hour later, if at all.
    const int ahead = VisitHour * 60 + VisitMinute - (hour * 60 + minute);
    // A visit due at 10:20 and a vain call at 10:00 move it to 11:20.
    if (!comes && VisitHour != 0 && ahead >= 0 && ahead <= 30) {
      ++VisitHour;
      if (VisitHour > 15) VisitHour = 0;
    }
  } else {
    comes = !OnFloor();
  }
  if (comes) Enter();
  return comes;
}

void Tall_cat::Update(PetFloor& floor, bool business, bool running, std::uint8_t& result) {
  if (OnFloor()) {
    Walk(floor, running, result);
    return;
  }
  // Call leaves result alone, so a called pet that did not cross can still make its own visit
  // later.
  if (!business || result > 0) return;
  if (VisitHour != 0 && floor.ClockHour() == VisitHour && floor.ClockMinute() == VisitMinute) {
    Enter();
    result = kPetCame;
  }
}

void Tall_cat::Walk(PetFloor& floor, bool running, std::uint8_t& result) {
  // Stepped before the running check so that the pet is still drawn while the floor is paused.
  const bool ended = Phases[Phase]->Step(floor, running, X);
  if (!running) return;
  if (ended && Phase < 2) ++Phase;
  if (X < kPetCrossedX) {
    result = kPetCrossed;
    Leave();
  } else if (X > kPetGoneX && Phase == 2) {
    Leave();
  }
}

std::uint8_t NextPetLevel(std::uint8_t level, bool crossed) {
  return crossed ? 0 : static_cast<std::uint8_t>(std::min<int>(kPetMaxLevel, level + 1));
}
