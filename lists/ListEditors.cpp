/*
 * Points the main window's list-opening hooks at the five open functions, each of which shows its
 * list editor modally over the calling window.
 */
#include "lists/ListEditors.h"

#include "app/Main.h"
#include "lists/Horses.h"
#include "lists/Judges.h"
#include "lists/PointSystems.h"
#include "lists/ShowClasses.h"
#include "lists/Shows.h"

void installListEditors(TMainForm &form) {
    form.hooks.OpenHorseList = OpenHorseList;
    form.hooks.OpenClassList = OpenClassList;
    form.hooks.OpenShowList = OpenShowList;
    form.hooks.OpenJudgeList = OpenJudgeList;
    form.hooks.OpenPointSystemList = OpenPointSystemList;
}
