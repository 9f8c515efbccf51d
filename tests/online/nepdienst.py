#!/usr/bin/env python3
"""A stand-in for the matching service and the online search service, for tests only.

It listens on 127.0.0.1 (HTTPS with the given certificate, or plain HTTP with --plain),
writes its port to --poort-bestand, and appends every request it receives to
--verzoeken-bestand as one JSON line. The scenario is the first path segment after "/s/":
"/s/<scenario>/matchingrequest-<id>?..." for a match request, "/s/<scenario>/Veltaserver.ashx"
for a message to the online search service.
"""
import argparse
import json
import re
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TOKEN = "tok+en&x=1/abc"

lock = threading.Lock()


def envelope(soort, payload):
    return ('<?xml version="1.0" encoding="utf-8"?><Message><MessageType>%d</MessageType>'
            '<JSON>%s</JSON></Message>' % (soort, payload)).encode("utf-8")


def match_json(verzoek_id):
    return json.dumps({
        "request_id": verzoek_id,
        "link": "https:\\/\\/www.example.test\\/matches\\/" + verzoek_id + "\\/view",
        "match_confidence": 50,
        "count": 4,
        "record_matches": {"pending": 3, "confirmed": 0, "rejected": 0},
        "smart_matches": {"pending": 0, "confirmed": 1, "rejected": 0},
        "all": {"pending": 3, "confirmed": 1, "rejected": 0},
        "aggregate_value_add": {
            "record_matches": {"score": 80, "factors": [{"name": "Mother", "modifier": "adds"},
                                                         {"name": "occupation", "modifier": "improves"}]},
            "smart_matches": {"score": 95, "factors": [{"name": "spouse", "modifier": "adds"}]},
            "all": {"score": 95, "factors": [{"name": "father", "modifier": "adds"}]},
        },
        "external_matches": [{"individual_id": "X-9"}],
    })


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def stuur(self, status, body=b"", koppen=None, lengte=None):
        self.send_response(status)
        for naam, waarde in (koppen or {}).items():
            self.send_header(naam, waarde)
        self.send_header("Content-Length", str(len(body) if lengte is None else lengte))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        self.stuur(405)

    def do_POST(self):
        lengte = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(lengte).decode("utf-8", "replace")
        adres = urllib.parse.urlsplit(self.path)
        delen = adres.path.split("/")
        scenario = delen[2] if len(delen) > 2 and delen[1] == "s" else "ok"
        query = urllib.parse.parse_qs(adres.query, keep_blank_values=True)
        with lock:
            with open(self.server.verzoeken, "a", encoding="utf-8") as f:
                f.write(json.dumps({"pad": self.path, "body": body,
                                    "content_type": self.headers.get("Content-Type", "")}) + "\n")
        velta = adres.path.endswith("/Veltaserver.ashx")
        m = re.search(r"matchingrequest-([^/?]*)$", adres.path)
        verzoek_id = m.group(1) if m else ""

        if scenario == "traag":
            time.sleep(8)
        if scenario in ("401", "404", "500", "400", "502"):
            return self.stuur(int(scenario), b'{"error": %s}' % scenario.encode())
        if scenario == "429":
            return self.stuur(429, b'{"error": 429, "retry_after": 7}', {"Retry-After": "1"})
        if scenario == "429body":
            return self.stuur(429, b'{"error": 429, "retry_after": 3}')
        if scenario == "503":
            return self.stuur(503, b"", {"Retry-After": "99999999"})
        if scenario == "kapot":
            return self.stuur(200, b'{"count": 4, "link": ', {"X-Rate-Limit-Remaining": "120"})
        if scenario == "groot":
            return self.stuur(200, b'{"x": "' + b"a" * (2 << 20) + b'"}')
        if scenario == "half":
            return self.stuur(200, b'{"count": 4', lengte=1000)
        if scenario == "koptekst":
            return self.stuur(200, b'{"count": 1}', {"X-Rate-Limit-Remaining": "99999999999"})
        if velta:
            if "<MessageType>5</MessageType>" in body:
                if scenario == "geentoken":
                    return self.stuur(200, envelope(5, '{"error": 17, "error_description": "geweigerd"}'))
                return self.stuur(200, envelope(5, json.dumps({"bearer_token": TOKEN, "life_time": 43200})))
            payload = re.search(r"<JSON>(.*)</JSON>", body, re.S)
            verzoek = json.loads(payload.group(1)) if payload else {}
            return self.stuur(200, envelope(4, match_json("r" * 32)),
                              {"X-Rate-Limit-Remaining": "120", "X-Rate-Limit-Window": "60"})
        if query.get("bearer_token", [""])[0] != TOKEN:
            return self.stuur(401, b'{"error": 401, "error_description": "bad token"}')
        return self.stuur(200, match_json(verzoek_id).encode(),
                          {"x-rate-limit-window": "60", "X-RATE-LIMIT-LIMIT": "30", "X-Rate-Limit-Remaining": "120"})


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--plain", action="store_true")
    p.add_argument("--poort-bestand", required=True)
    p.add_argument("--verzoeken-bestand", required=True)
    a = p.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.verzoeken = a.verzoeken_bestand
    if not a.plain:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(a.cert, a.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(a.poort_bestand + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os
    os.replace(a.poort_bestand + ".tmp", a.poort_bestand)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
