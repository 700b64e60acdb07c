// The duel's words: actions, pictures, directions, draw modes, stages, game
// modes, orientations and round results. Each kind is a closed set the
// compiler checks, so a misspelt word does not build; each word keeps the
// text the game is written in, as data beside it. The picture texts build the
// fighters' file names; the other texts name the words in messages.
//
// The action and picture words come in two forms: the "normal" one, and the
// "R" form that serves the "inverse" orientation ("avance1R"; the two rising
// guards put the "R" before their digit, "protegeHR1"). A few words have the
// one form only. The pairs are found from the texts at compile time, each
// "R" form listed right after its normal form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace duel {

// The 87 action words: 47 normal forms, each followed by its "R" form when it has one.
enum class Action : std::uint8_t {
  araignee, araigneeR, assis, assisR, assis2, assis2R, attente, attenteR,
  avance, avanceR, avance1, avance1R, avance2, avance2R, avance3, avance3R, avance4, avance4R,
  clingD, clingH, cou, couR, coupdepied, coupdepiedR, coupdetete, coupdeteteR,
  debout, deboutR, decapite, decapiteR, devant, devantR, finderoulade, finderouladeR, fini,
  front, frontR, genou, genouR, mort, mortR, mortSORCIER, mortdecap, mortdecapR,
  protegeD, protegeDR, protegeD1, protegeDR1, protegeH, protegeHR, protegeH1, protegeHR1,
  recule, reculeR, recule1, recule1R, recule2, recule2R, recule3, recule3R, recule4, recule4R,
  releve, releveR, retourne, retourneR, rouladeAR, rouladeARR, rouladeAV, rouladeAVR,
  saute, sauteR, sorcier, sorcierFINI, tombe, tombeR, tombe1, tombe1R, touche, toucheR, touche1, touche1R,
  vainqueur, vainqueurR, vainqueurKO, vainqueurKOR, victoire,
};

// The picture (frame) words the animations set: the sprite table's 59 words
// and "touche4" and "tombe4", each in both forms, then the one-form words of
// the end of the game and the sorcerer. `none`: no word chosen yet.
enum class Picture : std::uint8_t {
  none,
  debout, deboutR, assis1, assis1R, assis2, assis2R,
  attente1, attente1R, attente2, attente2R, attente3, attente3R,
  cou1, cou1R, cou2, cou2R, cou3, cou3R, devant1, devant1R, devant2, devant2R, devant3, devant3R,
  genou1, genou1R, genou2, genou2R, genou3, genou3R, marche1, marche1R, marche2, marche2R, marche3, marche3R,
  saut1, saut1R, saut2, saut2R, vainqueur1, vainqueur1R, vainqueur2, vainqueur2R, vainqueur3, vainqueur3R,
  retourne1, retourne1R, retourne2, retourne2R, retourne3, retourne3R,
  front1, front1R, front2, front2R, front3, front3R,
  toile1, toile1R, toile2, toile2R, toile3, toile3R, toile4, toile4R,
  tombe1, tombe1R, tombe2, tombe2R, tombe3, tombe3R, protegeD, protegeDR, protegeH, protegeHR,
  tete1, tete1R, tete2, tete2R, touche1, touche1R, touche2, touche2R, touche3, touche3R,
  pied1, pied1R, pied2, pied2R, decap1, decap1R, decap2, decap2R, decap3, decap3R, decap4, decap4R,
  mort1, mort1R, mort2, mort2R, mort3, mort3R, mort4, mort4R,
  roulade1, roulade1R, roulade2, roulade2R, roulade3, roulade3R,
  roulade4, roulade4R, roulade5, roulade5R, roulade6, roulade6R,
  touche4, touche4R, tombe4, tombe4R,
  fini, sorcier1, sorcier2, sorcier3, sorcier4, sorcier5, vorn1,
};

// The stick's position as compass points.
enum class Direction : std::uint8_t { neutre, haut, bas, gauche, droite, hautG, hautD, basG, basD };

// How a fighter's picture is drawn; the modes differ between the fighters.
enum class DrawMode : std::uint8_t { normal, inverse, large1, large1R, large3, large3R, large4, large4R };

enum class StageName : std::uint8_t { plaine, foret, trone, arene };
enum class GameMode : std::uint8_t { solo, vs };
// "normal": A on the left facing right; "inverse": the sides swapped.
enum class Orientation : std::uint8_t { normal, inverse };
enum class RoundResult : std::uint8_t { encours, gagne, perdu };

// One word and its text.
template <typename Word>
struct Spelling {
  Word word;
  std::string_view text;
};

// A kind's words by their value: texts, and both forms of each word (a word
// told in one form only is its own "R" form and its own normal form).
template <typename Word, std::size_t N>
struct WordTable {
  std::array<std::string_view, N> text{};
  std::array<Word, N> rForm{};
  std::array<Word, N> plain{};
  bool inOrder = true;  // every word once, at its own value
  std::size_t pairs = 0;

  constexpr explicit WordTable(const Spelling<Word> (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      inOrder = inOrder && static_cast<std::size_t>(rows[i].word) == i && !(i > 0 && rows[i].text.empty());
      text[i] = rows[i].text;
      rForm[i] = plain[i] = rows[i].word;
    }
    // An "R" form stands right after its normal form.
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (!text[i].empty() && IsRFormOf(text[i + 1], text[i])) {
        rForm[i] = rows[i + 1].word;
        plain[i + 1] = rows[i].word;
        ++pairs;
      }
    }
  }

  // "R" appended, but before the digit of the two rising guards.
  static constexpr bool IsRFormOf(std::string_view r, std::string_view word) {
    if (word == "protegeH1" || word == "protegeD1") {
      return r.size() == 10 && r.substr(0, 8) == word.substr(0, 8) && r.substr(8) == "R1";
    }
    return r.size() == word.size() + 1 && r.substr(0, word.size()) == word && r.back() == 'R';
  }
};

// The rows name each word once; the text is the word's own name.
#define DUEL_WORD(Kind, word) ::duel::Spelling<Kind>{Kind::word, #word}

inline constexpr WordTable<Action, 87> kActionWords({
    DUEL_WORD(Action, araignee), DUEL_WORD(Action, araigneeR), DUEL_WORD(Action, assis), DUEL_WORD(Action, assisR),
    DUEL_WORD(Action, assis2), DUEL_WORD(Action, assis2R), DUEL_WORD(Action, attente), DUEL_WORD(Action, attenteR),
    DUEL_WORD(Action, avance), DUEL_WORD(Action, avanceR), DUEL_WORD(Action, avance1), DUEL_WORD(Action, avance1R),
    DUEL_WORD(Action, avance2), DUEL_WORD(Action, avance2R), DUEL_WORD(Action, avance3), DUEL_WORD(Action, avance3R),
    DUEL_WORD(Action, avance4), DUEL_WORD(Action, avance4R), DUEL_WORD(Action, clingD), DUEL_WORD(Action, clingH),
    DUEL_WORD(Action, cou), DUEL_WORD(Action, couR), DUEL_WORD(Action, coupdepied), DUEL_WORD(Action, coupdepiedR),
    DUEL_WORD(Action, coupdetete), DUEL_WORD(Action, coupdeteteR), DUEL_WORD(Action, debout),
    DUEL_WORD(Action, deboutR), DUEL_WORD(Action, decapite), DUEL_WORD(Action, decapiteR), DUEL_WORD(Action, devant),
    DUEL_WORD(Action, devantR), DUEL_WORD(Action, finderoulade), DUEL_WORD(Action, finderouladeR),
    DUEL_WORD(Action, fini), DUEL_WORD(Action, front), DUEL_WORD(Action, frontR), DUEL_WORD(Action, genou),
    DUEL_WORD(Action, genouR), DUEL_WORD(Action, mort), DUEL_WORD(Action, mortR), DUEL_WORD(Action, mortSORCIER),
    DUEL_WORD(Action, mortdecap), DUEL_WORD(Action, mortdecapR), DUEL_WORD(Action, protegeD),
    DUEL_WORD(Action, protegeDR), DUEL_WORD(Action, protegeD1), DUEL_WORD(Action, protegeDR1),
    DUEL_WORD(Action, protegeH), DUEL_WORD(Action, protegeHR), DUEL_WORD(Action, protegeH1),
    DUEL_WORD(Action, protegeHR1), DUEL_WORD(Action, recule), DUEL_WORD(Action, reculeR), DUEL_WORD(Action, recule1),
    DUEL_WORD(Action, recule1R), DUEL_WORD(Action, recule2), DUEL_WORD(Action, recule2R), DUEL_WORD(Action, recule3),
    DUEL_WORD(Action, recule3R), DUEL_WORD(Action, recule4), DUEL_WORD(Action, recule4R), DUEL_WORD(Action, releve),
    DUEL_WORD(Action, releveR), DUEL_WORD(Action, retourne), DUEL_WORD(Action, retourneR),
    DUEL_WORD(Action, rouladeAR), DUEL_WORD(Action, rouladeARR), DUEL_WORD(Action, rouladeAV),
    DUEL_WORD(Action, rouladeAVR), DUEL_WORD(Action, saute), DUEL_WORD(Action, sauteR), DUEL_WORD(Action, sorcier),
    DUEL_WORD(Action, sorcierFINI), DUEL_WORD(Action, tombe), DUEL_WORD(Action, tombeR), DUEL_WORD(Action, tombe1),
    DUEL_WORD(Action, tombe1R), DUEL_WORD(Action, touche), DUEL_WORD(Action, toucheR), DUEL_WORD(Action, touche1),
    DUEL_WORD(Action, touche1R), DUEL_WORD(Action, vainqueur), DUEL_WORD(Action, vainqueurR),
    DUEL_WORD(Action, vainqueurKO), DUEL_WORD(Action, vainqueurKOR), DUEL_WORD(Action, victoire),
});
static_assert(kActionWords.inOrder && kActionWords.pairs == 40, "47 normal action words, 40 with an R form");

inline constexpr WordTable<Picture, 130> kPictureWords({
    {Picture::none, ""},
    DUEL_WORD(Picture, debout), DUEL_WORD(Picture, deboutR), DUEL_WORD(Picture, assis1), DUEL_WORD(Picture, assis1R),
    DUEL_WORD(Picture, assis2), DUEL_WORD(Picture, assis2R), DUEL_WORD(Picture, attente1),
    DUEL_WORD(Picture, attente1R), DUEL_WORD(Picture, attente2), DUEL_WORD(Picture, attente2R),
    DUEL_WORD(Picture, attente3), DUEL_WORD(Picture, attente3R), DUEL_WORD(Picture, cou1), DUEL_WORD(Picture, cou1R),
    DUEL_WORD(Picture, cou2), DUEL_WORD(Picture, cou2R), DUEL_WORD(Picture, cou3), DUEL_WORD(Picture, cou3R),
    DUEL_WORD(Picture, devant1), DUEL_WORD(Picture, devant1R), DUEL_WORD(Picture, devant2),
    DUEL_WORD(Picture, devant2R), DUEL_WORD(Picture, devant3), DUEL_WORD(Picture, devant3R),
    DUEL_WORD(Picture, genou1), DUEL_WORD(Picture, genou1R), DUEL_WORD(Picture, genou2), DUEL_WORD(Picture, genou2R),
    DUEL_WORD(Picture, genou3), DUEL_WORD(Picture, genou3R), DUEL_WORD(Picture, marche1),
    DUEL_WORD(Picture, marche1R), DUEL_WORD(Picture, marche2), DUEL_WORD(Picture, marche2R),
    DUEL_WORD(Picture, marche3), DUEL_WORD(Picture, marche3R), DUEL_WORD(Picture, saut1), DUEL_WORD(Picture, saut1R),
    DUEL_WORD(Picture, saut2), DUEL_WORD(Picture, saut2R), DUEL_WORD(Picture, vainqueur1),
    DUEL_WORD(Picture, vainqueur1R), DUEL_WORD(Picture, vainqueur2), DUEL_WORD(Picture, vainqueur2R),
    DUEL_WORD(Picture, vainqueur3), DUEL_WORD(Picture, vainqueur3R), DUEL_WORD(Picture, retourne1),
    DUEL_WORD(Picture, retourne1R), DUEL_WORD(Picture, retourne2), DUEL_WORD(Picture, retourne2R),
    DUEL_WORD(Picture, retourne3), DUEL_WORD(Picture, retourne3R), DUEL_WORD(Picture, front1),
    DUEL_WORD(Picture, front1R), DUEL_WORD(Picture, front2), DUEL_WORD(Picture, front2R), DUEL_WORD(Picture, front3),
    DUEL_WORD(Picture, front3R), DUEL_WORD(Picture, toile1), DUEL_WORD(Picture, toile1R), DUEL_WORD(Picture, toile2),
    DUEL_WORD(Picture, toile2R), DUEL_WORD(Picture, toile3), DUEL_WORD(Picture, toile3R), DUEL_WORD(Picture, toile4),
    DUEL_WORD(Picture, toile4R), DUEL_WORD(Picture, tombe1), DUEL_WORD(Picture, tombe1R), DUEL_WORD(Picture, tombe2),
    DUEL_WORD(Picture, tombe2R), DUEL_WORD(Picture, tombe3), DUEL_WORD(Picture, tombe3R),
    DUEL_WORD(Picture, protegeD), DUEL_WORD(Picture, protegeDR), DUEL_WORD(Picture, protegeH),
    DUEL_WORD(Picture, protegeHR), DUEL_WORD(Picture, tete1), DUEL_WORD(Picture, tete1R), DUEL_WORD(Picture, tete2),
    DUEL_WORD(Picture, tete2R), DUEL_WORD(Picture, touche1), DUEL_WORD(Picture, touche1R),
    DUEL_WORD(Picture, touche2), DUEL_WORD(Picture, touche2R), DUEL_WORD(Picture, touche3),
    DUEL_WORD(Picture, touche3R), DUEL_WORD(Picture, pied1), DUEL_WORD(Picture, pied1R), DUEL_WORD(Picture, pied2),
    DUEL_WORD(Picture, pied2R), DUEL_WORD(Picture, decap1), DUEL_WORD(Picture, decap1R), DUEL_WORD(Picture, decap2),
    DUEL_WORD(Picture, decap2R), DUEL_WORD(Picture, decap3), DUEL_WORD(Picture, decap3R), DUEL_WORD(Picture, decap4),
    DUEL_WORD(Picture, decap4R), DUEL_WORD(Picture, mort1), DUEL_WORD(Picture, mort1R), DUEL_WORD(Picture, mort2),
    DUEL_WORD(Picture, mort2R), DUEL_WORD(Picture, mort3), DUEL_WORD(Picture, mort3R), DUEL_WORD(Picture, mort4),
    DUEL_WORD(Picture, mort4R), DUEL_WORD(Picture, roulade1), DUEL_WORD(Picture, roulade1R),
    DUEL_WORD(Picture, roulade2), DUEL_WORD(Picture, roulade2R), DUEL_WORD(Picture, roulade3),
    DUEL_WORD(Picture, roulade3R), DUEL_WORD(Picture, roulade4), DUEL_WORD(Picture, roulade4R),
    DUEL_WORD(Picture, roulade5), DUEL_WORD(Picture, roulade5R), DUEL_WORD(Picture, roulade6),
    DUEL_WORD(Picture, roulade6R), DUEL_WORD(Picture, touche4), DUEL_WORD(Picture, touche4R),
    DUEL_WORD(Picture, tombe4), DUEL_WORD(Picture, tombe4R), DUEL_WORD(Picture, fini), DUEL_WORD(Picture, sorcier1),
    DUEL_WORD(Picture, sorcier2), DUEL_WORD(Picture, sorcier3), DUEL_WORD(Picture, sorcier4),
    DUEL_WORD(Picture, sorcier5), DUEL_WORD(Picture, vorn1),
});
static_assert(kPictureWords.inOrder && kPictureWords.pairs == 61, "61 picture words in both forms");

inline constexpr WordTable<Direction, 9> kDirectionWords({
    DUEL_WORD(Direction, neutre), DUEL_WORD(Direction, haut), DUEL_WORD(Direction, bas),
    DUEL_WORD(Direction, gauche), DUEL_WORD(Direction, droite), DUEL_WORD(Direction, hautG),
    DUEL_WORD(Direction, hautD), DUEL_WORD(Direction, basG), DUEL_WORD(Direction, basD),
});
static_assert(kDirectionWords.inOrder);

inline constexpr WordTable<DrawMode, 8> kDrawModeWords({
    DUEL_WORD(DrawMode, normal), DUEL_WORD(DrawMode, inverse), DUEL_WORD(DrawMode, large1),
    DUEL_WORD(DrawMode, large1R), DUEL_WORD(DrawMode, large3), DUEL_WORD(DrawMode, large3R),
    DUEL_WORD(DrawMode, large4), DUEL_WORD(DrawMode, large4R),
});
static_assert(kDrawModeWords.inOrder);

inline constexpr WordTable<StageName, 4> kStageWords({
    DUEL_WORD(StageName, plaine), DUEL_WORD(StageName, foret), DUEL_WORD(StageName, trone),
    DUEL_WORD(StageName, arene),
});
static_assert(kStageWords.inOrder);

inline constexpr WordTable<GameMode, 2> kGameModeWords({DUEL_WORD(GameMode, solo), DUEL_WORD(GameMode, vs)});
static_assert(kGameModeWords.inOrder);

inline constexpr WordTable<Orientation, 2> kOrientationWords(
    {DUEL_WORD(Orientation, normal), DUEL_WORD(Orientation, inverse)});
static_assert(kOrientationWords.inOrder);

inline constexpr WordTable<RoundResult, 3> kRoundResultWords(
    {DUEL_WORD(RoundResult, encours), DUEL_WORD(RoundResult, gagne), DUEL_WORD(RoundResult, perdu)});
static_assert(kRoundResultWords.inOrder);

#undef DUEL_WORD

// Each kind's table, for the operations below.
constexpr const auto& Words(Action) { return kActionWords; }
constexpr const auto& Words(Picture) { return kPictureWords; }
constexpr const auto& Words(Direction) { return kDirectionWords; }
constexpr const auto& Words(DrawMode) { return kDrawModeWords; }
constexpr const auto& Words(StageName) { return kStageWords; }
constexpr const auto& Words(GameMode) { return kGameModeWords; }
constexpr const auto& Words(Orientation) { return kOrientationWords; }
constexpr const auto& Words(RoundResult) { return kRoundResultWords; }

template <typename Word>
concept DuelWord = requires(Word w) { Words(w); };

template <DuelWord Word>
constexpr std::string_view Text(Word w) {
  return Words(w).text[static_cast<std::size_t>(w)];
}

// The "R" form of a normal form; a word without one stays itself.
template <DuelWord Word>
constexpr Word RForm(Word w) {
  return Words(w).rForm[static_cast<std::size_t>(w)];
}

// The normal form of an "R" form; a normal form stays itself.
template <DuelWord Word>
constexpr Word Plain(Word w) {
  return Words(w).plain[static_cast<std::size_t>(w)];
}

// The word in the form of an orientation: its "R" form when `inverse`.
template <DuelWord Word>
constexpr Word FormOf(Word w, bool inverse) {
  return inverse ? RForm(w) : w;
}

static_assert(RForm(Action::protegeH1) == Action::protegeHR1 && Plain(Action::rouladeAVR) == Action::rouladeAV &&
              RForm(Action::clingH) == Action::clingH && RForm(Picture::mort3) == Picture::mort3R &&
              RForm(Picture::sorcier1) == Picture::sorcier1);

}  // namespace duel
