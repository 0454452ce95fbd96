/*
 * Holds the advertising privacy policy as one constant HTML page, styled inline and without
 * scripts or outside resources, so a single answer delivers all of it.
 */
#include "server/privacy_page.h"

namespace server {

// The view points at a string literal, which lives as long as the program, so callers may keep it
// and no copy is needed. Its length is found by looking for the terminating zero, so a zero byte
// inside the text would cut the page short.
std::string_view privacy_page_html() {
    // The raw literal ends only at the closing parenthesis followed by html and a quote, so quotes
    // and parentheses in the page need no escapes. The doctype follows the opening at once, as a
    // line break there would become part of the page. The dashes in the title and heading are not
    // ASCII: the file has to stay UTF-8 to match the charset the page declares.
    return R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Dash Orbit – Privacy policy for advertising</title>
<style>
  body { font-family: sans-serif; max-width: 44em; margin: 2em auto; padding: 0 1em; line-height: 1.5; color: #222; }
  h1 { font-size: 1.6em; } h2 { font-size: 1.2em; margin-top: 1.6em; }
</style>
</head>
<body>
<h1>Dash Orbit – Privacy policy for advertising</h1>
<p>This page explains which data Dash Orbit and its online services use, why, and what you can
do about it. It applies to players in the European Economic Area and everywhere else.</p>

<h2>What the game sends</h2>
<ul>
  <li><strong>Configuration request</strong>: the game's id, to receive the game's settings
      (whether ranking is on, which promotion banners to show). Nothing about you is sent.</li>
  <li><strong>Ranking upload</strong>, only when a race sets a new best score: a player id
      made from your device's identifier, the score, the number of races played, the car and
      its upgrade level, the distance and sector reached, the items used, the system and game
      version, and your device's country code. The service keeps your best score with these
      details to work out your world and country rank.</li>
  <li><strong>Customer service</strong>, only when you press its button: a service id that the
      service gave you, so that staff can send you a compensation.</li>
  <li><strong>Consent check</strong>: a request that asks whether your device is in a region
      where advertising needs your consent. It carries no data about you beyond the network
      address every request has.</li>
</ul>

<h2>Advertising</h2>
<p>The game shows banners, full-screen adverts between races and adverts you choose to watch
for a reward. In a consent region, adverts are only personalised after you have given your
consent on the consent screen. You can withdraw that consent at any time in the game's
settings (the consent button), which asks you again.</p>

<h2>What is not collected</h2>
<p>The game does not ask for your name, e-mail address, contacts, location or photos. Your
save games stay on your device.</p>

<h2>How long data is kept</h2>
<p>Ranking entries are kept while the ranking runs; customer-service ids and compensations
are kept so that a compensation is paid once and only once.</p>

<h2>Your rights</h2>
<p>You may ask for a copy of the data kept about your player id, for its correction or for
its deletion, through the game's customer service, giving your service id.</p>
</body>
</html>
)html";
}

}  // namespace server
