/*
 * Turns questions from OutsideApps into action sheets, one at a time, and passes the tapped choice
 * back. The chooser set by install() queues a question and calls showNext(), which opens a window
 * for the front one; a tap ends in answered(), which takes the window down, runs the question's
 * answer and moves on to the next. The shared SheetState links these steps: a set window means a
 * sheet is up.
 */
#include "platform/services/OutsideAppSheet.h"

#include <deque>

#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace services {

namespace {

struct SheetState {
    std::deque<Question> waiting;
    std::shared_ptr<ui::Window> window;  // the application holds windows weakly
    // Raised by reset(), while a sheet's actions keep the value they were made with: a tap made
    // for 3 returns at once in answered() when the count is 4.
    unsigned generation = 0;
};

SheetState& sheet() {
    static SheetState* s = new SheetState();
    return *s;
}

void showNext();

void answered(unsigned gen, const Question& q, Outcome outcome) {
    auto& s = sheet();
    if (s.generation != gen) return;
    // The window goes before the answer runs, because the answer may ask a new question and
    // showNext() shows nothing while a window is set.
    if (s.window) s.window->setHidden(true);
    s.window.reset();
    q.answer(outcome);
    showNext();
}

void showNext() {
    auto& s = sheet();
    if (s.window || s.waiting.empty()) return;
    Question q = std::move(s.waiting.front());
    s.waiting.pop_front();

    s.window = ui::Window::create(ui::Screen::bounds());
    s.window->setWindowLevel(ui::Window::levelAlert);
    s.window->setBackgroundColor(ui::Color::clear());
    s.window->setIdentifier("outside-app-sheet");
    auto host = std::make_shared<ui::ViewController>();
    host->view()->setBackgroundColor(ui::Color::clear());
    s.window->setRootViewController(host);

    auto alert = ui::AlertController::create(q.title, "请选择对方应用的答复", ui::AlertController::Style::ActionSheet);
    unsigned gen = s.generation;
    auto choice = [gen, q](Outcome o) { return [gen, q, o](const ui::AlertAction&) { answered(gen, q, o); }; };
    alert->addAction("成功", ui::AlertAction::Style::Default, choice(Outcome::Success));
    alert->addAction("失败", ui::AlertAction::Style::Destructive, choice(Outcome::Failure));
    alert->addAction("取消", ui::AlertAction::Style::Cancel, choice(Outcome::Cancel));
    host->present(alert, true);
}

}  // namespace

void OutsideAppSheet::install() {
    reset();
    // Read once and captured by value, so a changed setting counts only after another install().
    bool askAll = foundation::Settings::shared().flag("ask_all_outside_answers");
    OutsideApps::setChooser(
        [](const Question& q) {
            sheet().waiting.push_back(q);
            showNext();
        },
        [askAll](const std::string& app) { return askAll || personAnswers(app); });
}

bool OutsideAppSheet::personAnswers(const std::string& app) { return app != "push"; }

bool OutsideAppSheet::isShowing() { return sheet().window != nullptr; }

void OutsideAppSheet::reset() {
    auto& s = sheet();
    ++s.generation;
    s.waiting.clear();
    if (s.window) s.window->setHidden(true);
    s.window.reset();
}

}  // namespace services
