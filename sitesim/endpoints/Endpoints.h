// Every endpoint group of the simulated site, each in a file of its own.
#pragma once

#include <memory>

namespace sitesim {

class Router;
class LoginState;

void RegisterGeneric(Router& router);     // echo, status, redirects, cookies, counters, cache, framing
void RegisterImages(Router& router);      // images and other files under data/static
void RegisterStatistics(Router& router);  // stat, alert, crash/submit
void RegisterServicePackage(Router& router);  // the background service package
// Login form, passport, captcha, transfer, registration; the sessions are shared with the game service.
void RegisterLogin(Router& router, const std::shared_ptr<LoginState>& state);
void RegisterGameService(Router& router, const std::shared_ptr<LoginState>& state);  // signed requests, profile
void RegisterBrowserPages(Router& router);    // test pages of the browser host
void RegisterCatalogue(Router& router);       // the game service's menu list
void RegisterAdvertisements(Router& router);  // the advertisement configuration
void RegisterSitePages(Router& router);       // help, feedback, game-list and home pages the lobby opens

// Registers all groups above; a new group adds its line here.
void RegisterEndpoints(Router& router);

}  // namespace sitesim
