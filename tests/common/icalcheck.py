#!/usr/bin/python3
"""Reads an iCalendar file with Debian's python3-icalendar and checks it by the parser's own rules
and by the file-level rules that the parser forgives: UTF-8, CR LF after every line, no line
longer than 75 octets, every property of every component parsed, the required properties there,
the single ones once, DTEND and DURATION not together, UIDs unique, DTSTAMP in UTC, DTEND after
DTSTART and of its kind.

usage: icalcheck.py FILE
Prints {"problems": [...], "events": [{uid, start, end, summary, description, location}]} as
JSON, times as ISO texts, values unescaped; exits 1 when there are problems, 2 when the parser
is missing."""

import datetime
import json
import sys

try:
    from icalendar import Calendar
except ImportError:
    print(json.dumps({"problems": ["python3-icalendar is not installed"], "events": []}))
    sys.exit(2)


def iso(value):
    return value.isoformat()


def check_lines(raw, problems):
    try:
        raw.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.append("not UTF-8: %s" % error)
    if not raw.endswith(b"\r\n"):
        problems.append("the last line has no CR LF")
    for number, line in enumerate(raw.split(b"\r\n")[:-1], 1):
        if len(line) > 75:
            problems.append("line %d has %d octets" % (number, len(line)))
        if b"\n" in line or b"\r" in line:
            problems.append("line %d has a bare line end" % number)


def check_component(component, problems):
    for name, error in component.errors:
        problems.append("%s: %s does not parse: %s" % (component.name, name, error))
    for name in getattr(component, "required", ()):
        if name not in component:
            problems.append("%s without %s" % (component.name, name))
    for name in getattr(component, "singletons", ()):
        values = component.get(name)
        if isinstance(values, list) and len(values) > 1:
            problems.append("%s has %s %d times" % (component.name, name, len(values)))
    exclusive = [n for n in getattr(component, "exclusive", ()) if n in component]
    if len(exclusive) > 1:
        problems.append("%s has %s together" % (component.name, " and ".join(exclusive)))
    for sub in component.subcomponents:
        check_component(sub, problems)


def event_of(event, problems):
    uid = str(event.get("UID"))
    stamp = event.decoded("DTSTAMP")
    if not isinstance(stamp, datetime.datetime) or stamp.utcoffset() != datetime.timedelta(0):
        problems.append("%s: DTSTAMP is not in UTC" % uid)
    start = event.decoded("DTSTART")
    end = event.decoded("DTEND")
    if type(start) is not type(end):
        problems.append("%s: DTSTART and DTEND of different kinds" % uid)
    elif not end > start:
        problems.append("%s: ends before it starts" % uid)
    return {
        "uid": uid,
        "start": iso(start),
        "end": iso(end),
        "summary": str(event.get("SUMMARY", "")),
        "description": str(event.get("DESCRIPTION", "")),
        "location": str(event.get("LOCATION", "")),
    }


def main(path):
    with open(path, "rb") as f:
        raw = f.read()
    problems = []
    check_lines(raw, problems)
    events = []
    try:
        calendar = Calendar.from_ical(raw)
    except Exception as error:
        problems.append("the parser refuses the file: %s" % error)
    else:
        if calendar.name != "VCALENDAR":
            problems.append("the file is a %s" % calendar.name)
        if str(calendar.get("VERSION")) != "2.0":
            problems.append("VERSION is not 2.0")
        check_component(calendar, problems)
        for event in calendar.walk("VEVENT"):
            try:
                events.append(event_of(event, problems))
            except Exception as error:
                problems.append("an event does not read: %s" % error)
        uids = [e["uid"] for e in events]
        if len(set(uids)) != len(uids):
            problems.append("UIDs repeat")
    print(json.dumps({"problems": problems, "events": events}, ensure_ascii=False))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
