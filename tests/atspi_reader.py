#!/usr/bin/python3
"""Reads Haltrin's main window over AT-SPI as a screen reader does.

Run inside a session bus (dbus-run-session) and an X display (xvfb-run): starts the program
given on the command line on the given folder, prints "role|name" for every object of its tree,
presses the Users button and prints the entries of the menu it opens. Exit 77: no session bus.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

NO_BUS = 77


def application_named(name, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.5)
    return None


def walk(node, seen):
    """Appends (role, name, node) for the node and all below it; objects that vanish while
    they are read (a splash closing) are left out."""
    try:
        seen.append((node.getRoleName(), node.name, node))
        children = [node.getChildAtIndex(index) for index in range(node.childCount)]
    except GLib.GError:
        return
    for child in children:
        if child is not None:
            walk(child, seen)


def said(app):
    nodes = []
    walk(app, nodes)
    return nodes


def press(node):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index).lower() == "press":
            action.doAction(index)
            return True
    return False


def main():
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("DBUS_SESSION_BUS_ADDRESS is not set", file=sys.stderr)
        return NO_BUS
    program, folder = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    haltrin = subprocess.Popen([program, "--folder", folder], env=env)
    try:
        app = application_named("haltrin")
        if app is None:
            print("the program did not appear on the accessibility bus", file=sys.stderr)
            return 1
        deadline = time.time() + 30
        users = None
        while users is None and time.time() < deadline:
            nodes = said(app)
            users = next((node for role, name, node in nodes
                          if role == "push button" and name == "Users"), None)
            time.sleep(0.5)
        for role, name, _ in nodes:
            print(f"{role}|{name}")
        if users is None or not press(users):
            print("no Users button to press", file=sys.stderr)
            return 1
        time.sleep(2)
        for role, name, _ in said(app):
            if role in ("menu item", "popup menu"):
                print(f"{role}|{name}")
        return 0
    finally:
        haltrin.terminate()
        haltrin.wait(10)


if __name__ == "__main__":
    sys.exit(main())
