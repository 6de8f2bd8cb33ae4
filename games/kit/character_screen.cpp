/*
 * Builds a complete character screen as scene objects and wires them together; the running
 * behaviour belongs to the carousel component it creates. One template function makes or reuses
 * the character list, then creates the root with the scroller, its camera and a canvas, and the
 * two public functions only choose the types, cast and texts. The widgets are handed to the
 * scroller as plain pointers, through which it later shows the balance, the price and the right
 * button. The scroller's settings must be in place before its start() runs, because the characters
 * are laid out from them there.
 */
#include "games/kit/character_screen.h"

#include <string>

#include "games/kit/character_list.h"
#include "platform/render/render.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::tovik {

namespace {

// The language is asked on each call, so a text set once while building keeps the language of that
// moment, while the select label, set every frame, follows a change.
const char* say(const char* turkish, const char* english) {
  return sys::SystemServices::instance().language.isTurkish() ? turkish : english;
}

// The select button reads "Selected" on the character already chosen.
class SelectButtonLabel final : public Component {
 public:
  CharacterCarousel* scroller = nullptr;
  ui::Text* label = nullptr;
  std::function<int()> selectedIndex;

  void update() override {
    // An unset selectedIndex has to be caught here, as calling an empty std::function throws.
    if (!scroller || !label || !selectedIndex) return;
    const KitCharacter* current = scroller->currentCharacter();
    // Both numbers are slots in the character list. With no current character, as when the list is
    // empty, the label reads "Select".
    const bool chosen = current && current->characterSequenceNumber == selectedIndex();
    label->setText(chosen ? say("Seçili", "Selected") : say("Seç", "Select"));
  }
};

// A gold coin: a disc with a darker inner ring.
ui::Image* coinIcon(GameObject& parent, const char* name, const ui::Place& place) {
  ui::Image* coin = ui::image(parent, name, place, ui::theme::kGold, ui::Image::Shape::Circle);
  coin->raycastTarget = false;
  // The inset is a fifth of the coin's width, so the ring keeps its proportions: 12.8 for the
  // 64-unit wallet coin, 14.4 for the 72-unit price coin. The clear fill lets the gold disc show
  // through.
  ui::Image* inner = ui::image(coin->gameObject(), "Inner", ui::Place::fill(place.size.x * 0.2f), Color::clear(),
                               ui::Image::Shape::Circle);
  inner->outlineColor = Color::hex("#C99A1E");
  inner->outlineWidth = 5;
  inner->raycastTarget = false;
  return coin;
}

// A padlock drawn from a pill outline (the shackle) over a rounded body.
void padlock(GameObject& parent, const ui::Place& place) {
  // The parts fit a place 74 high: a 40-high shackle at the top and a 34-high body at the bottom
  // just meet. Another height would pull them apart or overlap them.
  GameObject* lock = ui::element(parent, "Padlock", place);
  ui::Image* shackle = ui::image(*lock, "Shackle", ui::Place::at(ui::Align::Top, {34, 40}), Color::clear(), ui::Image::Shape::Pill);
  shackle->outlineColor = ui::theme::kError;
  shackle->outlineWidth = 7;
  shackle->raycastTarget = false;
  ui::Image* body = ui::image(*lock, "Body", ui::Place::at(ui::Align::Bottom, {48, 34}), ui::theme::kError,
                              ui::Image::Shape::RoundedRect);
  body->cornerRadius = 8;
  body->raycastTarget = false;
}

// Looks the label up by the child name "Text" and gives null when it is not there; both users of
// the result allow for that.
ui::Text* buttonLabel(ui::Button& button) {
  Transform* t = button.transform().find("Text");
  return t ? t->gameObject().getComponent<ui::Text>() : nullptr;
}

// The three types must belong together: the scroller reads its templates from the live instance of
// its own list class, so that class has to be the List filled here, and its templates need a
// Character component.
template <class Scroller, class List, class Character>
CharacterScreen buildScreen(World& world, const CharacterScreenSetup& setup, const std::vector<CharacterLook>& cast,
                            const char* rootName, const char* listName, const char* title) {
  CharacterScreen screen;

  // The list survives scene loads; a game entered again keeps the first one and its templates.
  if (List* live = List::Instance()) {
    // With a list already alive, both setup.characters and the cast are ignored.
    screen.list = &live->gameObject();
  } else {
    GameObject* listObject = world.createObject(listName);
    List* list = listObject->addComponent<List>();
    for (const CharacterLook& look : setup.characters.empty() ? cast : setup.characters)
      list->characters.push_back(makeCharacterTemplate<Character>(world, look));
    screen.list = listObject;
  }

  GameObject* root = world.createObject(rootName);
  root->transform().setPosition(setup.position);
  screen.root = root;
  auto* scroller = root->addComponent<Scroller>();
  screen.scroller = scroller;
  scroller->scrollerStyle = setup.style;
  // In the root's own space, so the characters gather round setup.position.
  scroller->centerPoint = {0, 0, 0};

  GameObject* cameraObject = world.createObject("CharacterCamera", &root->transform());
  Camera* camera = cameraObject->addComponent<Camera>();
  camera->clearFlags = CameraClear::Background;
  camera->depth = setup.cameraDepth;
  // The scroller puts its characters on the layer of the same name, so both sides get the same
  // number. For the first name ever asked for that is layer 8, and the mask is 1 << 8 = 256.
  camera->cullingMask = 1u << displayLayer(scroller->copy().layerName);
  if (setup.style == ScrollerStyle::Circle) {
    // Five to eight characters round a circle of 3.8: the front one 11 units from the camera, its
    // neighbours inside the view.
    scroller->characterScrollerRadius = 3.8f;
    scroller->originalScale = {1.6f, 1.6f, 1.6f};
    camera->orthographic = false;
    camera->fieldOfView = 60;
    cameraObject->transform().setLocalPosition({0, -0.6f, -(3.8f + 11)});
  } else {
    // The neighbours peek in at the edges.
    scroller->originalScale = {1.4f, 1.4f, 1.4f};
    camera->orthographic = true;
    camera->orthographicSize = 5.5f;
    // The camera sits 0.8 below the centre, which lifts the characters in the picture and leaves
    // the lower part to the price and the buttons.
    cameraObject->transform().setLocalPosition({0, -0.8f, -10});
  }
  scroller->characterScrollerCamera = camera;
  screen.camera = camera;

  ui::Canvas* canvas = ui::canvas(world, "CharacterCanvas", setup.canvasSortOrder);
  // Being under the root, the canvas opens and closes with it.
  canvas->transform().setParent(&root->transform(), false);
  screen.canvas = canvas;
  GameObject& c = canvas->gameObject();
  using ui::Align;
  using ui::Place;
  const float m = ui::theme::kSafeMargin;

  ui::text(c, "Title", title, ui::TextStyle::heading(),
           Place::at(Align::Top, {640, 90}, {0, -m - 12}));
  if (setup.onClose) {
    ui::button(c, "CloseButton", "←", setup.onClose,
               Place::at(Align::TopLeft, {ui::theme::kHomeButtonSize, ui::theme::kHomeButtonSize}, {m, -m}),
               ui::ButtonStyle::Round);
  }

  // Coin balance, top right.
  ui::Image* wallet = ui::panel(c, "Wallet", Place::at(Align::TopRight, {260, 96}, {-m, -m - 8}));
  wallet->shape = ui::Image::Shape::Pill;
  coinIcon(wallet->gameObject(), "CoinIcon", Place::at(Align::Left, {64, 64}, {18, 0}));
  // The "0" stands only until the scroller's first update. The left margin of 90 clears the coin,
  // which ends at 18 + 64 = 82.
  scroller->totalCoins = ui::text(wallet->gameObject(), "totalCoins", "0", ui::TextStyle::number(ui::theme::kBodySize, ui::theme::kGold),
                                  Place::fill(90, 0, 24, 0));
  scroller->totalCoins->alignment = Align::Right;

  ui::text(c, "SwipeHint", say("Kaydırarak seç", "Swipe to choose"), ui::TextStyle::caption(),
           Place::at(Align::Bottom, {800, 50}, {0, 560}));

  // Price of the current character.
  GameObject* priceRow = ui::element(c, "PriceRow", Place::at(Align::Bottom, {360, 80}, {0, 440}));
  // The scroller gets the coin's whole object, so hiding it for a free character takes the inner
  // ring along.
  scroller->priceImg = &coinIcon(*priceRow, "priceImg", Place::at(Align::Left, {72, 72}, {40, 0}))->gameObject();
  scroller->priceText = ui::text(*priceRow, "priceText", "0", ui::TextStyle::number(ui::theme::kHeadingSize, ui::theme::kGold),
                                 Place::fill(130, 0, 20, 0));
  scroller->priceText->alignment = Align::Left;

  // One of the three actions shows at a time, in the same place.
  const Place actionPlace = Place::at(Align::Bottom, {560, ui::theme::kPrimaryButtonHeight}, {0, 260});
  // The handlers keep a plain pointer to the scroller, which must live as long as the buttons;
  // both belong to the root.
  ui::Button* select = ui::button(c, "selectButon", say("Seç", "Select"), [scroller] { scroller->SelectCharacter(); },
                                  actionPlace, ui::ButtonStyle::Primary);
  ui::Button* unlock = ui::button(c, "unlockButton", say("Kilidi aç", "Unlock"), [scroller] { scroller->UnlockCharacter(); },
                                  actionPlace, ui::ButtonStyle::Highlight);
  // Only a message: it has no handler and is not interactable. The scroller shows it when the
  // balance is below the price.
  ui::Button* lock = ui::button(c, "lockButton", say("Yetersiz altın", "Not enough coins"), nullptr, actionPlace,
                                ui::ButtonStyle::Secondary);
  lock->setInteractable(false);
  if (ui::Text* label = buttonLabel(*lock))  // room for the padlock on the left
    Place::fill(96, 0, 28, 0).applyTo(*label->gameObject().getComponent<ui::RectTransform>());
  padlock(lock->gameObject(), Place::at(Align::Left, {48, 74}, {36, 0}));
  // From here on the scroller decides which of the three is active; until it does, they lie on top
  // of each other.
  scroller->selectButon = &select->gameObject();
  scroller->unlockButton = &unlock->gameObject();
  scroller->lockButton = &lock->gameObject();

  // Polls every frame, so the label follows both a swipe to another character and a new selection
  // without either having to report it.
  auto* marker = c.addComponent<SelectButtonLabel>();
  marker->scroller = scroller;
  marker->label = buttonLabel(*select);
  // Looks the list up at each call instead of keeping a pointer to it, and falls back to the first
  // slot when none is alive.
  marker->selectedIndex = [] { return List::Instance() ? List::Instance()->clampedCurrentIndex() : 0; };
  return screen;
}

}  // namespace

CharacterScreen buildCharacterScreen15(World& world, const CharacterScreenSetup& setup) {
  return buildScreen<CharacterScroller, CharacterManage15, Characte15>(world, setup, spinBreakoutCast(),
                                                                       "CharacterScroller", "CharacterManage15",
                                                                       say("Karakterler", "Characters"));
}

CharacterScreen buildCharacterScreen5(World& world, const CharacterScreenSetup& setup) {
  // The setup arrives as a const reference, so the layout is forced on a copy; a style given by
  // the caller has no effect here.
  CharacterScreenSetup line = setup;
  line.style = ScrollerStyle::Line;
  return buildScreen<Character5Scroller5, CharacterManager5, Character5>(world, line, blockPuzzleCast(),
                                                                         "Character5Scroller5", "CharacterManager5",
                                                                         say("Görünümler", "Skins"));
}

}  // namespace zv::tovik
