#include "app/Game.h"

#include "platform/Platform.h"

Int Game::currentArea = 1;
Int Game::currentLevelSet = 1;
Int Game::currentLevel = 1;
bool Game::inEditor = false;
bool Game::paused = false;
Int Game::sleep = 0;
Int Game::slowMo = 0;
Int Game::frameRate = 1;
Int Game::frameTick = 1;
Float Game::screenShake = 0;
Float Game::screenShakeDecay = 0;
Float Game::shakeX = 0;
Float Game::shakeY = 0;
Float Game::screenFlashAlpha = 0;
Int Game::screenFlashHold = 0;
Float Game::screenFlashDecay = 0;
Float Game::letterBoxY = 0;
Int Game::letterBoxTargetY = 0;
Int Game::letterBoxDir = 0;
Int Game::letterBoxTimer = 0;
bool Game::tintingRed = false;
Int Game::tintRedDuration = 0;
Float Game::_globalRed = 1;
Float Game::_globalGreen = 1;
Float Game::_globalBlue = 1;
Float Game::gameCamScale = -1.0;
Int Game::gameCamScaleSpeed = 10;
Int Game::gameCamYOffSet = 0;
Int Game::resetTimer = 0;
Int Game::exitTimer = 0;
bool Game::completed = false;
Int Game::gameTimer = 0;
Int Game::prevTimer = 0;
Int Game::gameKills = 0;
Int Game::gameDeaths = 0;
Int Game::gameCupCakes = 0;
bool Game::cupCake = false;
Int Game::cupCakeTimer = 0;
Float Game::cupCakeScale = 3.0;
Float Game::cupCakeScaleSpeed = 0;
Float Game::cupCakeRotation = 0;
Int Game::IMAGE_CUPCAKE = 0;
std::string Game::PLACE_NAME;
Int Game::NUM_PLAYERS = 0;
bool Game::TWO_PLAYERS = false;
Int Game::townEnterLocation = 0;
bool Game::pauseReleased = false;
bool Game::pauseTutorial = false;
std::shared_ptr<Conversation> Game::conversation;
std::shared_ptr<HUD> Game::player1HUD;
std::shared_ptr<HUD> Game::player2HUD;
std::shared_ptr<PlaceName> Game::placeName;
std::shared_ptr<ProgressBar> Game::progressBar;
std::shared_ptr<NewLocation> Game::newLocation;
std::shared_ptr<EndOfLevel> Game::endoflevel;
std::shared_ptr<BossHUD> Game::bossHUD;
std::shared_ptr<QuestRansomNote> Game::ransomNote;
std::shared_ptr<PauseMenu> Game::pauseMenu;
std::shared_ptr<QuestComplete> Game::questComplete;
std::shared_ptr<OptionWheel> Game::optionwheel;
std::shared_ptr<LevelUp> Game::levelup;
std::vector<std::shared_ptr<GameObject>> Game::depthSort;

static Int platformClock() { return static_cast<Int>(Platform::millis() & 0x7FFFFFFF); }
Int (*Game::clock)() = &platformClock;

void Game::start() {}
void Game::prerenderComplete() {}
void Game::clear() {}
void Game::update() {}
void Game::controlDown(Int) {}
bool Game::keyUp(Int keyCode) { return App::keyUp(keyCode); }
void Game::clearAll() {}
void Game::reset() {}

void Game::shakeScreen(Float amount, Float decay) {
    if (amount > screenShake) screenShake = amount;
    screenShakeDecay = decay;
}

void Game::flashScreen(Int hold, Float decay, Float alpha) {
    screenFlashAlpha = alpha;
    screenFlashHold = hold;
    screenFlashDecay = decay;
}

void Game::letterBox(Int duration) {
    if (letterBoxTimer <= 0) {
        letterBoxY = 400;
        letterBoxTargetY = 0;
        letterBoxDir = 1;
    }
    letterBoxTimer = duration;
}

void Game::tintRed(Int duration) {
    tintRedDuration = duration;
    tintingRed = true;
}

void Game::setCamScale(Float scale, Int speed, Int yOffset) {
    gameCamScale = scale;
    gameCamScaleSpeed = speed;
    gameCamYOffSet = yOffset;
}

void Game::resetCamScale() { setCamScale(-1.0, 10, 0); }

void Game::showCupCake() {
    cupCake = true;
    cupCakeScale = 0.003;
    cupCakeRotation = 3.141592653589793;
    cupCakeTimer = 30;
}

void Game::updateScreenShake() {}
void Game::updateScreenFlash() {}
void Game::updateLetterBox() {}
void Game::updateTintRed() {}
void Game::updateCupCake() {}
