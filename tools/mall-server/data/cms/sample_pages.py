#!/usr/bin/env python3
"""Adds the sample floors and pages of the local mall to data/cms and their pictures to
data/images.json. Run from anywhere; it edits the files in place and is safe to run again
(components it made are recognised by their id and title and replaced)."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)


def load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return json.load(f)


def save(name, value):
    with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


images = load("images.json")


def picture(name, w, h, label, color=None):
    entry = {"width": int(round(w)), "height": int(round(h)), "label": label}
    if color:
        entry["color"] = color
    images[name] = entry
    return "{{base}}/images/%s.jpg" % name


def component(cid, page_id, page_name, key, model_name, value, **conf):
    c = {"model_name": model_name, "floor_title": "-1", "floor_link_url": "-1"}
    c.update(conf)
    return {"component_id": str(cid), "page_id": page_id, "page_name": page_name, "sort": "0",
            "status": "1", "page_count": "1", "content": {"conf": c, "value": value}}


LINKS = ["product://pid=%d" % (1001 + i % 10) for i in range(40)]

OUTLETS = [(5, 10, 180, 85), (5, 105, 180, 180), (5, 295, 180, 85), (195, 10, 85, 85), (195, 105, 85, 85),
           (195, 200, 180, 180), (290, 10, 180, 180), (385, 200, 180, 85), (385, 295, 180, 85),
           (480, 10, 85, 85), (480, 105, 85, 85), (575, 10, 180, 180), (575, 200, 180, 85),
           (575, 295, 85, 85), (670, 295, 85, 85), (765, 10, 180, 85), (765, 105, 180, 85),
           (765, 200, 180, 180)]
STYLE23 = [(10, 0, 182, 114), (10, 113, 182, 262), (191, 0, 117, 114), (191, 113, 117, 113),
           (191, 225, 117, 150), (307, 0, 148, 226), (307, 225, 148, 150), (454, 0, 117, 114),
           (454, 113, 117, 113), (454, 225, 117, 150), (570, 0, 186, 188), (570, 187, 186, 94),
           (570, 280, 186, 95), (755, 0, 182, 188), (755, 187, 182, 188)]
STYLE2 = [(5, 5, 177, 364), (192, 5, 177, 177), (192, 192, 177, 177), (379, 5, 177, 177), (379, 192, 177, 177),
          (566, 5, 177, 364)] + [(753 if k % 2 == 0 else 840.5, y, 88.5 if k % 2 == 0 else 89.5, hh)
                                for k, (y, hh) in enumerate([(5, 59), (5, 59), (63, 60), (63, 60), (122, 60),
                                                             (122, 60), (192, 59), (192, 59), (250, 60),
                                                             (250, 60), (309, 60), (309, 60)])]


def tiles(prefix, rects, label, color, links=None):
    out = []
    for i, (_, _, w, h) in enumerate(rects):
        out.append({"img_url": picture("%s_%d" % (prefix, i + 1), w, h, "%s %d" % (label, i + 1), color),
                    "link_url": (links or LINKS)[i], "show_word": "%s %d" % (label, i + 1)})
    return out


home_extra = [
    component(98, "0", "品牌特卖|#ffffff", "outlets", "outlets",
              tiles("outlet", OUTLETS, "特卖", "#cb000c",
                    ["local_productlist://page_id=3001"] + LINKS[1:18])),
    component(98, "0", "好物拼图|#ffffff", "style23", "style23", tiles("mosaic", STYLE23, "好物", "#3c8ce7")),
    component(159, "0", "品牌墙|#ffffff|#e8eef6", "style2", "style2", tiles("wall2", STYLE2, "品牌", "#5a7fb0")),
    component(159, "0", "通栏|#ffffff|#fff3e0", "style12", "style12",
              [{"img_url": picture("wall_wide", 925, 187, "冬季通栏 全场满减", "#e07a2e"),
                "link_url": "local_productlist://page_id=3001", "show_word": "冬季通栏"}]),
    component(159, "0", "横幅|#ffffff|#ffffff", "style13", "style13",
              [{"img_url": picture("wall_strip", 925, 127, "新客专享 首单立减", "#2e9e6a"),
                "link_url": "", "show_word": "新客专享"}]),
]

hot_items = []
for t in range(6):
    hot_items.append({
        "img_urls": [picture("hot_%d_tab" % (t + 1), 132, 162, "热点 %d" % (t + 1), "#9a9a9a"),
                     picture("hot_%d_tab_on" % (t + 1), 264, 162, "热点 %d" % (t + 1), "#ff463c"),
                     picture("hot_%d_big" % (t + 1), 924, 138, "热点 %d 专题" % (t + 1), "#7b52c4")],
        "link_urls": ["product://pid=%d" % (1001 + (t + k) % 10) for k in range(15)],
    })
home_extra.append(component(169, "0", "热点专题|#ffffff", "hotspot", "", hot_items))


def merge(page_file, extra, before_product_list=True):
    page = load(page_file)
    made = {(c["component_id"], c["page_name"]) for c in extra}
    ret = [c for c in page["ret"] if (c.get("component_id"), c.get("page_name")) not in made]
    at = len(ret)
    if before_product_list:
        for i, c in enumerate(ret):
            if c.get("component_id") == "22":
                at = i
                break
    page["ret"] = ret[:at] + extra + ret[at:]
    save(page_file, page)


merge("cms/page_0.json", home_extra)

merge("cms/page_2001.json", [
    component(161, "2001", "数码快讯|#ffffff", "ch2001_news", "",
              [{"link_word": "新款降噪耳机到货", "link_url": "product://pid=1003"},
               {"link_word": "智能手环限时直降", "link_url": "product://pid=1007"}]),
    component(159, "2001", "数码通栏|#ffffff|#eef3fb", "ch2001_wide", "style12",
              [{"img_url": picture("ch2001_wide", 925, 187, "数码焕新季", "#3c6fd1"),
                "link_url": "local_productlist://page_id=3001", "show_word": "数码焕新季"}]),
])

STYLE8 = [(5, 5, 177, 364), (192, 5, 177, 364), (379, 5, 177, 364), (566, 5, 177, 364), (753, 5, 177, 364)]
merge("cms/page_2002.json", [
    component(159, "2002", "家居品牌|#ffffff|#f6efe6", "ch2002_style8", "style8", tiles("ch2002_wall", STYLE8, "家居", "#b0804a")),
    component(189, "2002", "家居专区|#ffffff", "ch2002_grid", "",
              [{"img_url": picture("ch2002_grid_%d" % (i + 1), 220, 110, "家居 %d" % (i + 1), "#8c6a3e"),
                "link_url": LINKS[i]} for i in range(6)]),
])

# A strip of text links into the screens no other floor leads to: the rank lists, the
# flash-price list, the rewards area (home, own page, daily sign-on, tasks, a reward coupon),
# the notices about the wish list, and a shop the sample orders name.
merge("cms/page_2002.json", [
    component(161, "2002", "会员福利|#ffffff", "ch2002_benefits", "",
              [{"link_word": word, "link_url": link} for word, link in [
                  ("朗阅榜", "bang://action&index=0"), ("秒购", "flash_price://"),
                  ("元宝福利社", "mybenefits://"), ("我的元宝", "myyb://"), ("每日签到", "sign://"),
                  ("元宝任务", "mytask://"), ("元宝换券", "local_coupon://apply_id=A101"),
                  ("降价通知", "message://"), ("数码优品专营店", "shop://id=12")]]),
])

# The CMS product list page: one product list of 30 products, served 10 to a page.
catalogue = load("products.json")
products = []
for n in range(30):
    p = catalogue[n % len(catalogue)]
    products.append({
        "product_id": p["product_id"], "product_name": p["product_name"], "sale_price": p["sale_price"],
        "original_price": p["original_price"], "discount": p["discount"], "img_url": p["img_url"],
        "stock_status": p.get("stock_status", "1"),
        "stars": {"full_star": "4", "has_half_star": "1"},
    })
# A few products carry a mark in front of their name: an app-only price, or a discount label.
products[1]["show_price_name"] = "item_mobile_exclusive_price"
products[2]["discount_icon_title"] = "手机专享"
products[5]["discount_icon_title"] = "限时特惠"
save("cms/page_3001.json", {"ret": [
    component(22, "3001", "冬季好物精选", "list", "", products),
]})

save("images.json", images)
