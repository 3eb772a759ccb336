#!/usr/bin/env python3
"""Writes the seed corpus of one fuzz target from the local mall's sample data.

usage: make_seeds.py NAME OUT_DIR DICT_FILE

JSON targets get every sample file and every object or array inside one (each alone, and each
as the answer's payload under its own key with "errorCode" 0), so the readers meet the mall's own
key names and shapes; the dictionary holds every key and short text of the samples. Link
targets get every link of the samples, the template targets the template pages, the
property-list target the bundle's lists and their old-style text form, the gzip target the
samples compressed both ways.
"""
import gzip
import hashlib
import json
import os
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "tools", "mall-server", "data")
MAX_SEED = 16 * 1024
MAX_SEEDS = 400

JSON_FILES = {
    "catalogue": ["categories.json", "catalogue/catalogue.json", "products.json", "cms/page_5001.json"],
    "product": ["products.json", "product_pages.json", "cart/color_size.json"],
    "cart": ["cart/sample_lines.json", "cart/color_size.json", "product_pages.json"],
    "orders": ["orders/sample_orders.json"],
    "addresses": ["addresses.json", "address_updates.json", "time.json"],
    "coupons": ["rewards.json", "cart/sample_lines.json"],
    "user": ["accounts.json", "rewards.json", "time.json"],
    "region_rows": ["address_updates.json", "time.json"],
}


def load(rel):
    with open(os.path.join(DATA, rel), encoding="utf-8") as f:
        return json.load(f)


def walk(value, key=None):
    """Every object and array inside value, with the key it stood under."""
    if isinstance(value, (dict, list)):
        yield key, value
        items = value.items() if isinstance(value, dict) else ((key, v) for v in value)
        for k, v in items:
            yield from walk(v, k)


def texts(value, keys_only=False):
    """Every key and text inside value (only the keys with keys_only)."""
    if isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from texts(v, keys_only)
    elif isinstance(value, list):
        for v in value:
            yield from texts(v, keys_only)
    elif isinstance(value, str) and not keys_only:
        yield value


def dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def json_seeds(files):
    for rel in files:
        doc = load(rel)
        yield dump(doc)
        for key, value in walk(doc):
            yield dump(value)
            if key is not None and not isinstance(key, int):
                yield dump({"errorCode": 0, key: value})
            if isinstance(value, dict):
                yield dump(dict(value, errorCode=0))


def region_seeds():
    rows = load("address_updates.json")["rows"]
    for n in range(1, len(rows) + 1):
        yield dump({"errorCode": 0, "timestamp": "1700000000", "address_result": rows[:n]})


def all_samples():
    for dirpath, _, names in os.walk(DATA):
        for name in sorted(names):
            if name.endswith(".json"):
                yield load(os.path.relpath(os.path.join(dirpath, name), DATA))


def link_seeds():
    for doc in all_samples():
        for text in texts(doc):
            if "://" in text and len(text) < 512:
                yield text.encode("utf-8")
                if "=" in text:
                    key = text.split("://", 1)[1].split("=", 1)[0]
                    yield (key + "\n" + text).encode("utf-8")


def template_seeds():
    for name in sorted(os.listdir(os.path.join(DATA, "cms"))):
        if name.startswith("page_") and name.endswith(".json"):
            doc = load(os.path.join("cms", name))
            yield dump(doc)


def template_value_seeds():
    for seed in template_seeds():
        doc = json.loads(seed)
        for info in doc.get("templetInfo") or []:
            for text in texts(json.loads(info.get("content") or "{}")):
                if len(text) < 256:
                    yield text.encode("utf-8")
    for text in ("local.title", "cms.ret.0.content.value.0.link_url", "plugin.price|cms.sale_price",
                 "{{0,0},{320,100}}", "#ff463c", "{14,bold}", "{1,2,3,4}", "left", "tail"):
        yield text.encode("utf-8")


def plist_seeds():
    for dirpath, _, names in os.walk(os.path.join(ROOT, "resources")):
        for name in sorted(names):
            if name.endswith(".plist"):
                with open(os.path.join(dirpath, name), "rb") as f:
                    yield f.read()
    yield b'{ key = value; list = ( a, "b c", <0fa1> ); n = <*I12>; r = <*R0.5>; b = <*BY>; ' \
          b'd = <*D2026-12-12 10:00:00 +0000>; }'


def gzip_seeds():
    for rel in ("products.json", "time.json", "address_updates.json"):
        with open(os.path.join(DATA, rel), "rb") as f:
            body = f.read()
        yield gzip.compress(body)
        yield zlib.compress(body)
        yield zlib.compress(body)[2:-4]


BOOK_FIELDS = ["cid", "title", "author", "publisher", "pubdate", "barcode", "page", "price",
               "img_url", "abstract", "content"]


def book_xml_seeds():
    """Small book look-up answers (the reader's own test shapes; the local mall serves none)."""
    item = "".join("<%s>%s %d</%s>" % (f, f, i, f) for i, f in enumerate(BOOK_FIELDS))
    yield ('<?xml version="1.0" encoding="UTF-8"?><answer><res>0</res><reason>ok</reason>'
           '<books><item>%s</item><item><title>茶经<![CDATA[ 注]]></title><other/></item></books>'
           '</answer>' % item).encode("utf-8")
    yield b"<r><item><title>a &amp; b</title></item></r>"
    yield b'<?xml version="1.0"?><!DOCTYPE r [<!ENTITY e "x">]><r><item><title>&e;</title></item><res>&e;</res></r>'
    yield b"<r><res><code>7</code></res><reason/></r>"


def seeds_for(name):
    if name in JSON_FILES:
        yield from json_seeds(JSON_FILES[name])
        if name == "region_rows" or name == "addresses":
            yield from region_seeds()
    elif name in ("link_router", "link_params"):
        yield from link_seeds()
    elif name == "template_convert":
        yield from template_seeds()
    elif name == "template_values":
        yield from template_value_seeds()
    elif name == "plist":
        yield from plist_seeds()
    elif name == "gzip":
        yield from gzip_seeds()
    elif name == "book_xml":
        yield from book_xml_seeds()
    else:
        sys.exit("make_seeds.py: no seeds for target %r" % name)


def dictionary(name):
    """Tokens for the mutator: the samples' keys (quoted for JSON targets), link schemes and
    parameter names for link targets."""
    words = set()
    if name in JSON_FILES:
        for doc in all_samples():
            words.update('"%s"' % k for k in texts(doc, keys_only=True) if 0 < len(k) <= 32)
        words.update(['":', '",', 'null', 'true', 'false', '[]', '{}', '-1', '1e308', '"errorCode":0',
                      '9223372036854775808', '99999999999999999999999.99'])
    elif name in ("link_router", "link_params"):
        for seed in link_seeds():
            text = seed.decode("utf-8").split("\n")[-1]
            scheme, _, rest = text.partition("://")
            words.add(scheme + "://")
            words.update(part.split("=", 1)[0] + "=" for part in rest.split("&") if "=" in part)
        words.update(["&", "%", "%25", "%00", "?", "#", "|"])
    elif name.startswith("template"):
        for seed in template_value_seeds():
            words.add(seed.decode("utf-8"))
        words.update(["local.", "cms.", "plugin.", "{", "}", ",", "%d", "%ld", "|"])
    elif name == "book_xml":
        words.update("<%s>" % f for f in BOOK_FIELDS + ["item", "res", "reason"])
        words.update(["<!DOCTYPE r [", "<!ENTITY e ", "SYSTEM ", "&e;", "<![CDATA[", "]]>", "&amp;", "&#x41;",
                      "<?xml version=\"1.0\"?>", "</", "/>"])
    return sorted(w for w in words if 0 < len(w.encode("utf-8")) <= 64)


def dict_entry(word):
    out = []
    for byte in word.encode("utf-8"):
        ch = chr(byte)
        out.append(ch if 32 <= byte < 127 and ch not in '"\\' else "\\x%02X" % byte)
    return '"' + "".join(out) + '"'


def main():
    name, out, dict_file = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    written = set()
    for seed in seeds_for(name):
        if not seed or len(seed) > MAX_SEED:
            continue
        digest = hashlib.sha1(seed).hexdigest()
        if digest in written:
            continue
        written.add(digest)
        with open(os.path.join(out, digest), "wb") as f:
            f.write(seed)
        if len(written) >= MAX_SEEDS:
            break
    with open(dict_file, "w", encoding="utf-8") as f:
        for word in dictionary(name):
            f.write(dict_entry(word) + "\n")
    print("%s: %d seeds" % (name, len(written)))


if __name__ == "__main__":
    main()
