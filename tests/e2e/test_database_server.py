"""The server on a site whose data are on a database server."""

import os
import re
import subprocess

import pytest
from card_events import show, title_of
from conftest import program
from database_server import DatabaseServer
from desktop import await_true
from test_name_search import find, open_dialog

pytestmark = pytest.mark.engine("postgresql")


@pytest.fixture(scope="module")
def database_server():
    server = DatabaseServer()
    yield server
    server.close()


@pytest.fixture(scope="module")
def server_site(database_server, tmp_path_factory):
    folder = tmp_path_factory.mktemp("server") / "site"
    text = database_server.make_database("site")
    options = ("--names", "80", "--seed", "7", "--database", text)
    subprocess.run(
        [program("kintar-site"), "create", str(folder), *options], check=True, capture_output=True
    )
    return folder


@pytest.fixture
def desktop(make_desktop, server_site):
    return make_desktop(server_site)


def person(database_server, name_id):
    last, first, group = database_server.sql(
        "site", f"SELECT LName, FName, LocGrp FROM Names WHERE ID = {name_id}"
    )[0]
    return {"ID": name_id, "LName": last, "FName": first, "LocGrp": int(group)}


def test_a_photo_event_from_the_command_line_shows_the_person(desktop, database_server):
    someone = person(database_server, 1)
    event = ("--id", "1", "--locgrp", str(someone["LocGrp"]), "--fname", someone["FName"])
    kintarctl = desktop.start(
        program("kintarctl"), "photo", *event, "--lname", someone["LName"], "--for", "60"
    )
    try:
        desktop.await_window(title_of(someone))
    finally:
        kintarctl.terminate()
        kintarctl.wait(timeout=60)


def test_a_search_lists_the_names_of_the_database(desktop, accessible, database_server):
    open_dialog(desktop, desktop.client().create("objNameSearch"), group=1)
    expected = "SELECT count(*) FROM Names WHERE LocGrp = 1"
    assert find(accessible) == int(database_server.sql("site", expected)[0][0])
    few = int(database_server.sql("site", f"{expected} AND LName ILIKE 'lindq%'")[0][0])
    # The list of before may still be there for a moment.
    await_true(lambda: find(accessible, "lindq") == few, what="the names that begin so")


def test_windows_say_that_the_database_is_away_and_work_goes_on_when_it_is_back(
    desktop, database_server
):
    kintar = desktop.client().create("objKintar")
    first, second = person(database_server, 1), person(database_server, 2)
    show(kintar, first)
    desktop.await_window(re.escape(title_of(first)))
    for end in (database_server.stop, database_server.kill):
        end()
        try:
            desktop.await_window(re.escape("(not up to date) " + title_of(first)), 20)
        finally:
            database_server.start()
        desktop.await_window(re.escape(title_of(first)), 20)
    show(kintar, second)
    desktop.await_window(re.escape(title_of(second)))
    assert "the database does not answer" in desktop.log()
    assert "the database answers again" in desktop.log()


def test_a_silent_database_holds_up_nobody_for_long(desktop, database_server):
    kintar = desktop.client().create("objKintar")
    first, second = person(database_server, 1), person(database_server, 2)
    show(kintar, first)
    desktop.await_window(re.escape(title_of(first)))
    database_server.pause()
    try:
        show(kintar, second)
        desktop.await_window(re.escape("(not up to date) " + title_of(second)), 20)
        # Calls are answered, and windows are drawn, though no statement is.
        show(kintar, first)
        desktop.await_window(re.escape("(not up to date) " + title_of(first)), 10)
    finally:
        database_server.resume()
    desktop.await_window(re.escape(title_of(first)), 20)


def test_check_finds_nothing_wrong(server_site):
    found = subprocess.run(
        [program("kintar-site"), "check", str(server_site)], capture_output=True, text=True
    )
    assert found.stdout.strip() == f"{server_site}: nothing is wrong"
    assert found.returncode == 0


def test_no_password_is_taken_from_the_command_line(tmp_path):
    text = "postgresql://kintar:hunter2@localhost/site"
    found = subprocess.run(
        [program("kintar-site"), "create", str(tmp_path / "site"), "--database", text],
        capture_output=True,
        text=True,
    )
    assert found.returncode == 2
    assert "password file" in found.stderr
    assert "hunter2" not in found.stderr
    assert os.listdir(tmp_path) == []
