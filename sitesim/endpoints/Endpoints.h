// Every endpoint group of the simulated site, each in a file of its own.
#pragma once

namespace sitesim {

class Router;

void RegisterGeneric(Router& router);     // echo, status, redirects, cookies, counters, cache, framing
void RegisterImages(Router& router);      // images and other files under data/static
void RegisterStatistics(Router& router);  // stat, alert, crash/submit
void RegisterServicePackage(Router& router);  // the background service package
void RegisterLogin(Router& router);       // login form, passport, captcha, transfer, registration
void RegisterBrowserPages(Router& router);    // test pages of the browser host
void RegisterCatalogue(Router& router);       // the game service's menu list

// Registers all groups above; a new group adds its line here.
void RegisterEndpoints(Router& router);

}  // namespace sitesim
