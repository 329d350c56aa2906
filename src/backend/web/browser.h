#pragma once
#include <functional>
#include <string>

// What the page around the program offers it (web/page/vantor.js defines the other side).
namespace vantor::browser {

// navigator.vibrate, where the browser has it and the page may (a phone's, after a touch).
void vibrate(int milliseconds);
// navigator.onLine: false once the browser knows it has no connection.
bool online();
// Writes the persistent folder's changes through to the browser's storage (IndexedDB).
void persist();
// The start scene is up and running (the page's tests wait for this).
void started();
// The player has touched, clicked or pressed a key on the page.
bool touched();
// The scene on screen now (the page's tests read it).
void sceneShown(const std::string& name);
// The program cannot start: the page shows why.
void failed(const std::string& why);
// The program has quit: the page says so and offers to start again.
void quit();
// The phone's back key, as the browser's back gesture gives it: it reaches the window's input
// as its next event.
void pressBack();
// What answers the page's tests when they ask for the texts drawn (JSON).
void answerTextReports(std::function<std::string()> report);
// The file (in the page's file system) as a download link on the page.
void offerDownload(const std::string& file);
// Hands that recording to the player as a download now (the canvas's Save control).
void download(const std::string& file);
// Every data package the page fetches after the first frame has arrived (the page's files are
// all there); always true when the page defines no packages.
bool dataReady();
// A scene waits for the page's data: the page shows what is loading over the screen, or stops.
void waitingForData(bool waiting);
// What runs at the player's first touch, click or key, inside that event (where a browser lets
// the page open its sound); at most once.
void onFirstTouch(std::function<void()> listener);
// What runs when the page holds the program (hidden, true) and lets it go on (shown, false).
void onHold(std::function<void(bool held)> listener);
// A log line on the console, at its level (info, warning or error).
void consoleLog(int level, const std::string& text);
// A line of the replay trace on the console, as "TRACE <line>".
void traceLine(const std::string& line);

}  // namespace vantor::browser
