#!/usr/bin/env python3
"""Writes the sample catalogue of the local mall (data/catalogue/catalogue.json) and adds its
pictures to data/images.json: eight first-level categories with groups and sub-categories, about
150 products (books with authors and ISBNs under "01.", e-books under "98.", merchandise with
brands and colour/size attributes, outlet items), outside shops with 30 goods of their own
each (one shop without a logo; a new web shop without goods or shop_info; one whose show type
fails), the leather workshop of product 2006 with twelve goods, the two shops the sample orders name with
twelve goods each, a category of 1,000 jigsaw puzzles for paging and one without
products, hot words and did-you-mean words. Deterministic; safe to run again."""

import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
rng = random.Random(18)

with open(os.path.join(DATA, "images.json"), encoding="utf-8") as f:
    images = json.load(f)


def picture(name, label, w=300, h=300, color=None):
    entry = {"width": w, "height": h, "label": label}
    if color:
        entry["color"] = color
    images[name] = entry
    return "{{base}}/images/%s.jpg" % name


# ---- attributes: colour (group 12) and size (group 15) ----
COLOURS = [("301", "红色"), ("302", "黑色"), ("303", "白色"), ("304", "蓝色"), ("305", "灰色")]
SIZES = [("401", "S"), ("402", "M"), ("403", "L"), ("404", "XL"), ("405", "XXL")]
ATTRIBUTES = [{"id": "12", "name": "颜色", "values": [{"id": i, "name": n} for i, n in COLOURS]},
              {"id": "15", "name": "尺码", "values": [{"id": i, "name": n} for i, n in SIZES]}]

# ---- the category tree: (cid, name, path, [groups of (cid, name, path, [subs (cid, name, path)])]) ----
TREE = [
    ("1000", "图书", "01", [
        ("1100", "文学小说", "01.41", [("1101", "中国小说", "01.41.01"), ("1102", "外国小说", "01.41.02"),
                                       ("1103", "散文随笔", "01.41.03")]),
        ("1200", "人文社科", "01.43", [("1201", "历史", "01.43.01"), ("1202", "哲学", "01.43.02"),
                                       ("1203", "心理学", "01.43.03")]),
    ]),
    ("2000", "服装服饰", "20", [
        ("2100", "女装", "20.10", [("2101", "毛衣", "20.10.01"), ("2102", "连衣裙", "20.10.02"),
                                  ("2103", "外套", "20.10.03")]),
        ("2200", "男装", "20.20", [("2201", "衬衫", "20.20.01"), ("2202", "夹克", "20.20.02")]),
    ]),
    ("3000", "鞋靴箱包", "21", [
        ("3100", "鞋靴", "21.10", [("3101", "运动鞋", "21.10.01"), ("3102", "靴子", "21.10.02")]),
        ("3200", "箱包", "21.20", [("3201", "双肩包", "21.20.01"), ("3202", "钱包", "21.20.02")]),
    ]),
    ("4000", "家居生活", "30", [
        ("4100", "厨房餐饮", "30.10", [("4101", "茶具", "30.10.01"), ("4102", "保温杯", "30.10.02")]),
        ("4200", "床上用品", "30.20", [("4201", "四件套", "30.20.01"), ("4202", "枕头", "30.20.02")]),
    ]),
    ("5000", "数码电器", "40", [
        ("5100", "影音", "40.10", [("5101", "耳机", "40.10.01"), ("5102", "音箱", "40.10.02")]),
        ("5200", "智能设备", "40.20", [("5201", "手环", "40.20.01"), ("5202", "平板配件", "40.20.02")]),
    ]),
    ("6000", "美妆个护", "50", [
        ("6100", "护肤", "50.10", [("6101", "面霜", "50.10.01"), ("6102", "面膜", "50.10.02")]),
    ]),
    ("7000", "食品生鲜", "60", [
        ("7100", "粮油", "60.10", [("7101", "大米", "60.10.01"), ("7102", "食用油", "60.10.02")]),
        ("7200", "茶饮", "60.20", [("7201", "茶叶", "60.20.01"), ("7202", "咖啡", "60.20.02")]),
    ]),
    ("8000", "母婴玩具", "70", [
        ("8100", "玩具", "70.10", [("8101", "积木", "70.10.01"), ("8102", "毛绒玩具", "70.10.02"),
                                  ("8103", "拼图", "70.10.03"), ("8104", "模型", "70.10.04")]),
    ]),
]
# Categories the shop pages list their own goods under; no tab of the category browser shows them.
SHOP_TREE = ("9900", "店铺精选", "90", [("9901", "针织配饰", "90.01"), ("9902", "数码配件", "90.02"),
                                    ("9903", "茶器", "90.03"), ("9904", "杂货", "90.04")])
EBOOK_TREE = ("9800", "电子书", "98", [("9801", "电子小说", "98.01"), ("9802", "电子社科", "98.02")])

categories = []
for cid, name, path, groups in TREE:
    categories.append({"cid": cid, "name": name, "path": path, "parent": ""})
    for gcid, gname, gpath, subs in groups:
        categories.append({"cid": gcid, "name": gname, "path": gpath, "parent": cid})
        for scid, sname, spath in subs:
            categories.append({"cid": scid, "name": sname, "path": spath, "parent": gcid})
ecid, ename, epath, esubs = EBOOK_TREE
categories.append({"cid": ecid, "name": ename, "path": epath, "parent": ""})
for scid, sname, spath in esubs:
    categories.append({"cid": scid, "name": sname, "path": spath, "parent": ecid})
categories.append({"cid": SHOP_TREE[0], "name": SHOP_TREE[1], "path": SHOP_TREE[2], "parent": ""})
for scid, sname, spath in SHOP_TREE[3]:
    categories.append({"cid": scid, "name": sname, "path": spath, "parent": SHOP_TREE[0]})

# The advertisement picture of a category's second- and third-level lists: its first level's.
for c in categories:
    top = c["path"].split(".")[0]
    top_cid = next(x["cid"] for x in categories if x["path"] == top)
    c["ad_img"] = "{{base}}/images/cat1_%s_banner.jpg" % top_cid
picture("cat1_9800_banner", "电子书专题", 950, 200)
picture("cat1_9900_banner", "店铺精选", 950, 200)

first_level = []
for index, (cid, name, path, groups) in enumerate(TREE):
    entry = {"key": path, "row": str(index), "desc": "%s精选" % name,
             "icon_path": picture("cat1_%s" % cid, name, 120, 120), "url": "category://cid=%s" % cid,
             "title": name, "linker": "category://cid=%s" % cid,
             "banner": {"link": "category://cid=%s" % groups[0][0],
                        "img": picture("cat1_%s_banner" % cid, name + "专题", 950, 200)},
             "group": [{"name": gname, "group_link_url": "category://cid=%s" % gcid, "style_type": "1",
                        "sub_category": [{"title": sname, "icon_path": picture("cat3_%s" % scid, sname, 120, 120),
                                          "linker": "category://cid=%s" % scid, "desc": sname,
                                          "cid": scid, "link": "category://cid=%s" % scid}
                                         for scid, sname, spath in subs]}
                       for gcid, gname, gpath, subs in groups]}
    if path == "01":
        entry["ebook"] = {"name": "电子书", "desc": "随时随地阅读", "url": "category://cid=9800",
                          "icon_path": picture("cat1_9800", "电子书", 120, 120)}
    if index == 5:
        entry["banner"] = {}   # a tab without a banner
    first_level.append(entry)

# ---- brands, shops ----
BRANDS = [("b01", "朗阅"), ("b02", "北极绒"), ("b03", "森马"), ("b04", "回力"), ("b05", "小米"),
          ("b06", "苏泊尔"), ("b07", "罗莱"), ("b08", "百雀羚"), ("b09", "五常"), ("b10", "乐高")]
SHOPS = [
    {"shop_id": "9001", "shop_name": "暖冬针织旗舰店", "show_type": "1", "promotion": "满199减30",
     "logo": picture("shop_9001", "暖冬针织", 160, 160, "#a0522d"), "rating": "4.8"},
    # The web shop (show type 0): /h5/shop.php?shop_id=9002.
    {"shop_id": "9002", "shop_name": "极客数码专营店", "show_type": "0", "promotion": "全场包邮",
     "logo": picture("shop_9002", "极客数码", 160, 160, "#2f4f4f"), "rating": "4.6"},
    # Page 2 of each of its category grids fails once, then comes.
    {"shop_id": "9003", "shop_name": "山野茶园", "show_type": "1", "promotion": "新茶上市",
     "logo": picture("shop_9003", "山野茶园", 160, 160, "#556b2f"), "rating": 4.9, "fail_page_once": "2"},
    # A shop without a logo and without a rating.
    {"shop_id": "9004", "shop_name": "山城杂货铺", "show_type": "1", "promotion": "满99包邮", "logo": None},
    # A new web shop whose home answer has no shop_info, and no goods or categories yet.
    {"shop_id": "9005", "shop_name": "新开小铺", "show_type": "0", "promotion": "", "logo": None,
     "no_shop_info": True},
    # A shop whose show type cannot be told: get_mixshop_show_type answers an error.
    {"shop_id": "9006", "shop_name": "装修中的店", "show_type": "1", "promotion": "", "logo": None,
     "show_type_error": "店铺装修中，请稍后再来"},
]

# ---- products ----
AUTHORS = ["余华", "莫言", "王小波", "三毛", "钱钟书", "村上春树", "加西亚·马尔克斯", "黄仁宇", "许倬云", "弗洛伊德"]
BOOK_TITLES = {"1101": ["活着", "平凡的世界", "许三观卖血记", "白鹿原", "围城", "红高粱家族"],
               "1102": ["百年孤独", "挪威的森林", "月亮与六便士", "老人与海", "了不起的盖茨比"],
               "1103": ["撒哈拉的故事", "我与地坛", "人间草木", "文化苦旅", "浮生六记"],
               "1201": ["万历十五年", "明朝那些事儿", "中国大历史", "人类简史", "枪炮、病菌与钢铁"],
               "1202": ["苏菲的世界", "理想国", "西方哲学史", "论语译注", "存在与时间"],
               "1203": ["梦的解析", "乌合之众", "自卑与超越", "思考，快与慢", "影响力"]}
GOODS = {"2101": ("毛衣", True, True, ["b02", "b03"]), "2102": ("连衣裙", True, True, ["b03"]),
         "2103": ("羽绒外套", True, True, ["b02", "b03"]), "2201": ("衬衫", True, True, ["b03"]),
         "2202": ("夹克", True, True, ["b03", "b02"]), "3101": ("运动鞋", True, True, ["b04"]),
         "3102": ("短靴", True, True, ["b04"]), "3201": ("双肩包", True, False, ["b05"]),
         "3202": ("真皮钱包", True, False, ["b01"]), "4101": ("青花瓷茶具", False, False, ["b06"]),
         "4102": ("保温杯", True, False, ["b06"]), "4201": ("纯棉四件套", True, False, ["b07"]),
         "4202": ("记忆枕", False, False, ["b07"]), "5101": ("降噪耳机", True, False, ["b05"]),
         "5102": ("蓝牙音箱", True, False, ["b05"]), "5201": ("智能手环", True, False, ["b05"]),
         "5202": ("平板保护套", True, False, ["b05"]), "6101": ("保湿面霜", False, False, ["b08"]),
         "6102": ("补水面膜", False, False, ["b08"]), "7101": ("五常大米", False, False, ["b09"]),
         "7102": ("山茶油", False, False, ["b09"]), "7201": ("明前龙井", False, False, ["b01"]),
         "7202": ("手冲咖啡豆", False, False, ["b01"]), "8101": ("拼装积木", False, False, ["b10"]),
         "8102": ("毛绒熊", True, False, ["b10"])}
ADJECTIVES = ["经典款", "加厚款", "轻薄款", "新款", "限量版"]

path_of = {c["cid"]: c["path"] for c in categories}
products = []
next_id = 20001


def base_product(name, cid, price, shared_picture=None):
    global next_id
    pid = str(next_id)
    next_id += 1
    original = round(price * rng.choice([1.2, 1.35, 1.5, 1.0]), 2)
    score = rng.choice([3, 3.5, 4, 4.5, 5])
    p = {"product_id": pid, "product_name": name, "price": "%.2f" % price, "original_price": "%.2f" % original,
         "img_url": shared_picture or picture("c%s" % pid, name[:6]), "category_id": cid, "category_path": path_of[cid],
         "stock": str(rng.choice([0, 5, 20, 100, 100, 100])), "total_review_count": str(rng.randint(0, 900)),
         "score": str(score), "shop_id": "0", "stars": {"full_star": str(int(score)),
                                                         "has_half_star": "1" if score % 1 else "0"},
         "sales": rng.randint(0, 5000), "time": rng.randint(1, 400),
         "is_promo": rng.random() < 0.3, "is_bestsell": rng.random() < 0.2, "is_new": rng.random() < 0.25,
         "is_outlets": False, "brand_id": "", "attrs": {}}
    return p


for cid, titles in BOOK_TITLES.items():
    for title in titles:
        p = base_product(title, cid, rng.choice([19.8, 25.0, 32.5, 39.0, 45.6, 58.0]))
        p["author"] = rng.choice(AUTHORS)
        p["publisher"] = rng.choice(["人民文学出版社", "上海译文出版社", "中华书局", "三联书店"])
        p["isbn"] = "97875%08d" % rng.randint(0, 99999999)
        products.append(p)
for cid in ("9801", "9802"):
    for title in (BOOK_TITLES["1101"] if cid == "9801" else BOOK_TITLES["1201"])[:5] + ["电子版合集"]:
        p = base_product(title + "（电子书）", cid, rng.choice([4.99, 9.99, 12.0, 15.0]))
        p["author"] = rng.choice(AUTHORS)
        p["is_ebook"] = "1"
        products.append(p)
for cid, (noun, colours, sizes, brands) in GOODS.items():
    for k in range(5 if colours else 3):
        brand = brands[k % len(brands)]
        brand_name = dict(BRANDS)[brand]
        name = "%s %s%s" % (brand_name, ADJECTIVES[k % len(ADJECTIVES)], noun)
        p = base_product(name, cid, rng.choice([29.0, 59.0, 99.0, 129.0, 199.0, 268.0, 399.0, 899.0]))
        p["brand_id"] = brand
        if colours:
            p["attrs"]["12"] = COLOURS[(k + len(products)) % len(COLOURS)][0]
        if sizes:
            p["attrs"]["15"] = SIZES[k % len(SIZES)][0]
            p["range_price"] = {"minSalePrice": p["price"], "maxSalePrice": "%.2f" % (float(p["price"]) + 20)}
        p["is_outlets"] = k == 3
        products.append(p)
# Outside shops: knitwear, gadgets, tea.
for p in products:
    if p["category_id"] in ("2101", "2103") and p["product_id"][-1] in "13579":
        p["shop_id"] = "9001"
    elif p["category_id"] in ("5101", "5102", "5201"):
        p["shop_id"] = "9002"
    elif p["category_id"] in ("7201", "7202"):
        p["shop_id"] = "9003"

# The shops' own goods: 30 a shop under the shop-only categories, so a shop's grid pages
# (12 a page).
SHOP_GOODS = {"9001": ("9901", "羊绒围巾"), "9002": ("9902", "数据线"), "9003": ("9903", "紫砂壶"),
              "9004": ("9904", "竹编收纳篮")}
for shop_id, (cid, noun) in SHOP_GOODS.items():
    for k in range(30):
        p = base_product("%s %02d号" % (noun, k + 1), cid, rng.choice([19.0, 39.0, 59.0, 88.0, 128.0, 256.0]))
        p["shop_id"] = shop_id
        products.append(p)

# One large category for paging: 1,000 jigsaw puzzles sharing one picture.
JIGSAW_PICTURE = picture("c_jigsaw", "拼图", 300, 300, "#4682b4")
for k in range(1000):
    p = base_product("千片拼图 第%04d号" % (k + 1), "8103", 29.0 + (k % 50), JIGSAW_PICTURE)
    products.append(p)

# The products the home page, the cart and the product-page samples name (data/products.json and
# data/product_pages.json) belong to categories too, so the category tabs and searches reach them.
FRONT_SAMPLES = {"1001": "4101", "1002": "2100", "1003": "5101", "1004": "4102", "1005": "4201", "1006": "8101",
                 "1007": "5201", "1008": "3202", "1009": "7101", "1010": "7202", "2001": "1000", "2002": "9802",
                 "2003": "4101", "2004": "7102", "2005": "5200", "2006": "3200", "2007": "2101", "2008": "5202",
                 "2009": "5201", "2010": "5000", "2011": "7000", "2012": "4000", "2013": "4100", "2014": "2200"}


def front_sample(pid, name, price, original, img, stock, shop_id="0", **extra):
    cid = FRONT_SAMPLES[pid]
    p = {"product_id": pid, "product_name": name, "price": price, "original_price": original, "img_url": img,
         "category_id": cid, "category_path": path_of[cid], "stock": stock, "total_review_count": "36",
         "score": "4.5", "shop_id": shop_id, "stars": {"full_star": "4", "has_half_star": "1"},
         "sales": 800, "time": 30, "is_promo": False, "is_bestsell": True, "is_new": False,
         "is_outlets": False, "brand_id": "", "attrs": {}}
    p.update(extra)
    return p


with open(os.path.join(DATA, "products.json"), encoding="utf-8") as f:
    for s in json.load(f):
        products.append(front_sample(s["product_id"], s["product_name"], s["sale_price"], s["original_price"],
                                     s["img_url"], "100" if s["stock_status"] == "1" else "0"))
with open(os.path.join(DATA, "product_pages.json"), encoding="utf-8") as f:
    for pid, page in json.load(f).items():
        info = page["product_info_new"]
        extra = {}
        if pid == "2002":
            extra["is_ebook"] = "1"
        if pid == "2007":
            extra["is_outlets"] = True
        products.append(front_sample(pid, info["product_name"], info["sale_price"], info["original_price"],
                                     info["images"][0].replace("_m.jpg", "_l.jpg"),
                                     "100" if info["stock_info"]["is_stock"] == "1" else "0",
                                     info.get("shop_id") or "0", **extra))

# The leather workshop that sells product 2006 (its product page names shop 8801): a shop of its
# own with a dozen goods beside it, so "进入店铺" on that page leads to a real shop.
SHOPS.append({"shop_id": "8801", "shop_name": "匠人皮具店", "show_type": "1", "promotion": "满299减40",
              "logo": picture("shop_8801", "匠人皮具", 160, 160, "#8b4513")})
for k, noun in enumerate(["真皮钱包", "手工皮带", "牛皮卡包", "皮质笔袋", "复古邮差包", "钥匙包",
                          "护照夹", "手机皮套", "皮质杯垫", "牛皮笔记本", "皮质收纳盘", "手缝名片夹"]):
    p = base_product(noun, FRONT_SAMPLES["2006"], 68.0 + 20 * k)
    p["shop_id"] = "8801"
    products.append(p)

# The outside shops the sample orders name (data/orders/sample_orders.json): shops of their own
# with a dozen goods each, so a shop opened from an order shows its page.
ORDER_SHOPS = [("12", "数码优品专营店", "满299减20", "9902", "#1f5f8b",
                ["优品快充头", "优品编织线", "优品移动电源", "优品蓝牙音箱", "优品车载支架", "优品读卡器",
                 "优品键帽套装", "优品鼠标垫", "优品扩展坞", "优品电子秤", "优品充电座", "优品耳机盒"]),
               ("7", "青瓷坊旗舰店", "满199减15", "9903", "#5f8b6f",
                ["青瓷盖碗", "青瓷公道杯", "青瓷品茗杯", "青瓷茶洗", "青瓷香炉", "青瓷花插",
                 "青瓷茶叶罐", "青瓷笔洗", "青瓷小盘", "青瓷茶则", "青瓷杯托", "青瓷壶承"])]
for shop_id, name, promotion, cid, color, nouns in ORDER_SHOPS:
    SHOPS.append({"shop_id": shop_id, "shop_name": name, "show_type": "1", "promotion": promotion,
                  "logo": picture("shop_%s" % shop_id, name[:4], 160, 160, color)})
    for k, noun in enumerate(nouns):
        p = base_product(noun, cid, 29.0 + 10 * k)
        p["shop_id"] = shop_id
        products.append(p)

shop_categories = {}
for shop in SHOPS:
    cids = sorted({p["category_id"] for p in products if p["shop_id"] == shop["shop_id"]})
    shop_categories[shop["shop_id"]] = [
        {"Name": next(c["name"] for c in categories if c["cid"] == cid), "shopID": shop["shop_id"], "Category": cid,
         # The shop-only categories (99xx) have no second level: their header opens the grid.
         "sub_cat": [] if cid.startswith("99") else
         [{"Name": "热卖", "shopID": shop["shop_id"], "Category": cid + "-hot"}]} for cid in cids]
    shop["categories"] = shop_categories[shop["shop_id"]]
    shop["coupons"] = [{"apply_id": "%s01" % shop["shop_id"], "shop_id": shop["shop_id"], "coupon_money": "30",
                        "coupon_name": "店铺券", "consume_yb": "0", "coupon_type": "1", "promo_type": "1",
                        "promo_info": shop["promotion"], "shop_name": shop["shop_name"],
                        "begin_date": "2026-12-01", "end_date": "2027-01-31", "coupon_type_msg": "满减"}]
    shop["scroll"] = [{"img_url": picture("shop_%s_scroll_%d" % (shop["shop_id"], i), "%s %d" % (shop["shop_name"], i),
                                          950, 300), "link_url": "product://pid=%s" % p["product_id"]}
                      for i, p in enumerate([p for p in products if p["shop_id"] == shop["shop_id"]][:3], 1)]

catalogue = {
    "attributes": ATTRIBUTES,
    "brands": [{"id": i, "name": n} for i, n in BRANDS],
    "categories": categories,
    "first_level": first_level,
    "hot_keywords": {"1000": ["余华", "百年孤独", "历史"], "2000": ["毛衣", "羽绒", "衬衫"],
                     "5000": ["耳机", "手环"], "7000": ["龙井", "大米"]},
    "did_you_mean": {"毛依": ["毛衣"], "耳鸡": ["耳机"], "百年孤读": ["百年孤独"],
                     "衬衫": ["男装衬衫", "夹克", "毛衣", "外套", "连衣裙", "森马", "运动鞋"]},
    "shops": SHOPS,
    "products": products,
}
with open(os.path.join(HERE, "catalogue.json"), "w", encoding="utf-8") as f:
    json.dump(catalogue, f, ensure_ascii=False, indent=1)
    f.write("\n")
with open(os.path.join(DATA, "images.json"), "w", encoding="utf-8") as f:
    json.dump(images, f, ensure_ascii=False, indent=1)
    f.write("\n")
print(len(products), "products,", len(categories), "categories")
