// Command ids of the main window: the context menu's items and the commands
// that any sender may give.
#pragma once

namespace shell {

enum CommandId : unsigned {
    kCmdExit = 32784,
    kCmdAbout = 32785,
    kCmdSettings = 32786,
    kCmdShowDesktop = 32787,
    kCmdTaskManager = 32790,
    kCmdDateTime = 32791,
    kCmdSiblingProduct = 32792,
    kCmdPrograms = 32798,
    kCmdDisplay = 32799,
    kCmdInternetOptions = 32800,
    kCmdRegion = 32801,
    kCmdNetwork = 32803,
    kCmdUserAccounts = 32805,
    kCmdPowerOptions = 32807,
    kCmdSystemProperties = 32809,
    kCmdAutomaticUpdates = 32811,
    kCmdAddHardware = 32813,
    kCmdSystemConfiguration = 32816,
    kCmdSwitchWeather = 32818,
    kCmdFeedback = 32822,
    kCmdWebsite = 32823,
};

}  // namespace shell
